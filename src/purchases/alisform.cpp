#include "purchases/alisform.h"

#include "shell/windows.h"
#include "store/portfolio.h"

TAlisForm1::TAlisForm1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("AlisForm1"));
    setWindowTitle(QStringLiteral("Hisse Alış İşlemi"));
}
