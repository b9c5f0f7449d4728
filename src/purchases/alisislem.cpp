#include "purchases/alisislem.h"

#include "shell/windows.h"
#include "store/portfolio.h"

TAlisIslem1::TAlisIslem1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("AlisIslem1"));
    setWindowTitle(QStringLiteral("Alış İşlemleri"));
    // Creating the window opens the cursors it owns.
    m_portfolio.AlisDB1().open();
}
