#include "definitions/hisseform.h"

#include "shell/windows.h"
#include "store/portfolio.h"

THisseler1::THisseler1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("Hisseler1"));
    setWindowTitle(QStringLiteral("Hisseler1"));
    // Creating the window opens the cursors it owns.
    m_portfolio.HisseDB1().open();
}
