#include "analyses/analizdialog.h"

#include "dbcontrols/datetimepicker.h"
#include "shell/windows.h"
#include "store/portfolio.h"

#include <QFormLayout>

AnalysisDialog::AnalysisDialog(Kind kind, Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), DateTimePicker2(new DateTimePicker(this)), m_portfolio(portfolio), m_windows(windows), m_kind(kind)
{
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    auto *layout = new QFormLayout(this);
    layout->addRow(DateTimePicker2);
}

TKarAnaliz1::TKarAnaliz1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : AnalysisDialog(Kind::Profit, portfolio, windows, parent)
{
    setObjectName(QStringLiteral("KarAnaliz1"));
    setWindowTitle(QStringLiteral("Kâr Analizi"));
}

TZararAnaliz1::TZararAnaliz1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : AnalysisDialog(Kind::Loss, portfolio, windows, parent)
{
    setObjectName(QStringLiteral("ZararAnaliz1"));
    setWindowTitle(QStringLiteral("Zarar Analizi"));
}

TTumAnaliz1::TTumAnaliz1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : AnalysisDialog(Kind::All, portfolio, windows, parent)
{
    setObjectName(QStringLiteral("TumAnaliz1"));
    setWindowTitle(QStringLiteral("Tüm Analiz"));
}
