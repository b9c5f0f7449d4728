#pragma once

#include <QDialog>

class Portfolio;
struct Windows;

// The sale entry form, shown modally over the sales ledger.
class TSatisForm1 final : public QDialog
{
    Q_OBJECT

public:
    TSatisForm1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);

private:
    Portfolio &m_portfolio;
    Windows &m_windows;
};
