#include "definitions/tanimform.h"

#include "shell/windows.h"
#include "store/portfolio.h"

TTanimForm1::TTanimForm1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("TanimForm1"));
    setWindowTitle(QStringLiteral("Genel Tanımlar"));
    // Creating the window opens the cursors it owns.
    m_portfolio.TanimDB1().open();
    m_portfolio.KomDB1().open();
}
