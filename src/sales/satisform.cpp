#include "sales/satisform.h"

#include "shell/windows.h"
#include "store/portfolio.h"

TSatisForm1::TSatisForm1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("SatisForm1"));
    setWindowTitle(QStringLiteral("Hisse Satış İşlemi"));
}
