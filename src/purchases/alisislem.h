#pragma once

#include <QDialog>

class Portfolio;
struct Windows;

// The purchase ledger, shown modally; owns AlisDB1.
class TAlisIslem1 final : public QDialog
{
    Q_OBJECT

public:
    TAlisIslem1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);

private:
    Portfolio &m_portfolio;
    Windows &m_windows;
};
