#pragma once

#include <QDialog>

class Portfolio;
struct Windows;

// The analysis view and its report; owns AnalizDB1.
class TAnalizForm1 final : public QDialog
{
    Q_OBJECT

public:
    TAnalizForm1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);

private:
    Portfolio &m_portfolio;
    Windows &m_windows;
};
