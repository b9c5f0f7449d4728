#pragma once

#include <QDialog>

class Portfolio;
struct Windows;

// The purchase entry form, shown modally over the purchase ledger.
class TAlisForm1 final : public QDialog
{
    Q_OBJECT

public:
    TAlisForm1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);

private:
    Portfolio &m_portfolio;
    Windows &m_windows;
};
