#include "sales/alissec.h"

#include "shell/windows.h"
#include "store/portfolio.h"

THisseSec1::THisseSec1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("HisseSec1"));
    setWindowTitle(QStringLiteral("HisseSec1"));
}
