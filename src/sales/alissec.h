#pragma once

#include <QDialog>

class Portfolio;
struct Windows;

// The holding picker, shown modally over the sales ledger.
class THisseSec1 final : public QDialog
{
    Q_OBJECT

public:
    THisseSec1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);

private:
    Portfolio &m_portfolio;
    Windows &m_windows;
};
