#pragma once

#include <QDialog>

class Portfolio;
struct Windows;

// The sales ledger, shown modally; owns SatisDB1.
class TSatisIslem1 final : public QDialog
{
    Q_OBJECT

public:
    TSatisIslem1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);

private:
    Portfolio &m_portfolio;
    Windows &m_windows;
};
