#include "analyses/analiz.h"

#include "shell/windows.h"
#include "store/portfolio.h"

TAnalizForm1::TAnalizForm1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("AnalizForm1"));
    setWindowTitle(QStringLiteral("Analiz "));
    // Creating the window opens the cursors it owns.
    m_portfolio.AnalizDB1().open();
}
