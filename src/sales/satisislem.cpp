#include "sales/satisislem.h"

#include "shell/windows.h"
#include "store/portfolio.h"

TSatisIslem1::TSatisIslem1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("SatisIslem1"));
    setWindowTitle(QStringLiteral("Satış İşlemleri"));
    // Creating the window opens the cursors it owns.
    m_portfolio.SatisDB1().open();
}
