#pragma once

#include <QDialog>

class Portfolio;
struct Windows;

// The general parameters and the commission kinds; owns TanimDB1 and KomDB1.
class TTanimForm1 final : public QDialog
{
    Q_OBJECT

public:
    TTanimForm1(Portfolio &portfolio, Windows &windows, QWidget *parent = nullptr);

private:
    Portfolio &m_portfolio;
    Windows &m_windows;
};
