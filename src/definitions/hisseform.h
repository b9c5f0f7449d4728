#pragma once

#include <QDialog>

class Portfolio;
struct Windows;

// The stock definitions, shown modelessly; owns HisseDB1.
class THisseler1 final : public QDialog
{
    Q_OBJECT

public:
    THisseler1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);

private:
    Portfolio &m_portfolio;
    Windows &m_windows;
};
