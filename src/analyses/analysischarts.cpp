#include "analyses/analysischarts.h"

#include "analyses/core/chartdata.h"
#include "store/numberformat.h"

#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor ProfitColour(0x2e, 0x7d, 0x32);
const QColor LossColour(0xc6, 0x28, 0x28);
const QColor CumulativeColour(0x15, 0x65, 0xc0);

// Beyond this many bars the category labels stand on end so that they do not run into each other.
constexpr int UprightLabelsFrom = 12;

QString money(Money value)
{
    return formatMoney(value, Patterns::TotalTL, NumberSeparators::fromLocale(QLocale()));
}

QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setLocale(QLocale());
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

QValueAxis *newValueAxis(const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    return axis;
}

// The axis always shows zero, so that a bar's length is its amount.
void fitValueAxis(QValueAxis *axis, const std::vector<double> &values)
{
    double low = 0;
    double high = 0;
    for (double v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (low == high)
        high = low + 1;
    axis->setRange(low, high);
    axis->applyNiceNumbers();
}

void fillBars(QBarSet *profit, QBarSet *loss, const std::vector<Money> &nets)
{
    profit->remove(0, profit->count());
    loss->remove(0, loss->count());
    QList<qreal> gains, losses;
    for (Money net : nets) {
        const double value = net.toDouble();
        gains << (net > Money() ? value : 0.0);
        losses << (net < Money() ? value : 0.0);
    }
    profit->append(gains);
    loss->append(losses);
}

void setCategories(QBarCategoryAxis *axis, const QStringList &categories)
{
    axis->clear();
    axis->append(categories);
    axis->setLabelsAngle(categories.size() >= UprightLabelsFrom ? -90 : 0);
}

} // namespace

AnalysisCharts::AnalysisCharts(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisCharts"));

    const auto total = [this](const char *name, const QString &caption, QGridLayout *grid, int column) {
        auto *title = new QLabel(caption, this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1StringView(name));
        value->setFont(bold);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(120);
        value->setContentsMargins(4, 1, 4, 1);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(title, 0, column, Qt::AlignRight);
        grid->addWidget(value, 0, column + 1);
        return value;
    };
    auto *totals = new QGridLayout;
    totals->setContentsMargins(8, 6, 8, 2);
    totals->setHorizontalSpacing(6);
    ProfitTotal = total("ProfitTotal", tr("Kâr Toplamı:"), totals, 0);
    LossTotal = total("LossTotal", tr("Zarar Toplamı:"), totals, 2);
    NetTotal = total("NetTotal", tr("Net Toplam:"), totals, 4);
    TaxTotal = total("TaxTotal", tr("Stopaj Toplam:"), totals, 6);
    RowCount = total("RowCount", tr("Kayıt:"), totals, 8);
    RowCount->setMinimumWidth(50);
    totals->setColumnStretch(10, 1);

    const auto bars = [this](const char *name, const QString &caption, QColor colour) {
        auto *set = new QBarSet(caption, this);
        set->setObjectName(QLatin1StringView(name));
        set->setColor(colour);
        set->setBorderColor(colour.darker(130));
        return set;
    };

    QChart *stocks = newChart(tr("Hisselere Göre Net Sonuç"));
    StockProfitBars = bars("StockProfitBars", tr("Kâr"), ProfitColour);
    StockLossBars = bars("StockLossBars", tr("Zarar"), LossColour);
    m_stockBars = new QStackedBarSeries(this);
    m_stockBars->append(StockProfitBars);
    m_stockBars->append(StockLossBars);
    stocks->addSeries(m_stockBars);
    StockAxis = new QBarCategoryAxis(this);
    StockAxis->setTitleText(tr("Hisse"));
    StockValueAxis = newValueAxis(tr("Net Tutar (TL)"));
    stocks->addAxis(StockAxis, Qt::AlignBottom);
    stocks->addAxis(StockValueAxis, Qt::AlignLeft);
    m_stockBars->attachAxis(StockAxis);
    m_stockBars->attachAxis(StockValueAxis);
    StockChart = new QChartView(stocks, this);
    StockChart->setObjectName(QStringLiteral("StockChart"));
    StockChart->setRenderHint(QPainter::Antialiasing);

    QChart *months = newChart(tr("Satış Aylarına Göre Net Sonuç"));
    MonthProfitBars = bars("MonthProfitBars", tr("Kâr"), ProfitColour);
    MonthLossBars = bars("MonthLossBars", tr("Zarar"), LossColour);
    m_monthBars = new QStackedBarSeries(this);
    m_monthBars->append(MonthProfitBars);
    m_monthBars->append(MonthLossBars);
    CumulativeLine = new QLineSeries(this);
    CumulativeLine->setObjectName(QStringLiteral("CumulativeLine"));
    CumulativeLine->setName(tr("Kümülatif Net"));
    QPen line(CumulativeColour);
    line.setWidth(2);
    CumulativeLine->setPen(line);
    CumulativeLine->setPointsVisible(true);
    months->addSeries(m_monthBars);
    months->addSeries(CumulativeLine);
    MonthAxis = new QBarCategoryAxis(this);
    MonthAxis->setTitleText(tr("Satış Ayı"));
    MonthValueAxis = newValueAxis(tr("Net Tutar (TL)"));
    months->addAxis(MonthAxis, Qt::AlignBottom);
    months->addAxis(MonthValueAxis, Qt::AlignLeft);
    // The line's points stand over the bars: its x is the month's category number.
    for (QAbstractSeries *series : {static_cast<QAbstractSeries *>(m_monthBars), static_cast<QAbstractSeries *>(CumulativeLine)}) {
        series->attachAxis(MonthAxis);
        series->attachAxis(MonthValueAxis);
    }
    MonthChart = new QChartView(months, this);
    MonthChart->setObjectName(QStringLiteral("MonthChart"));
    MonthChart->setRenderHint(QPainter::Antialiasing);

    connect(m_stockBars, &QStackedBarSeries::hovered, this,
            [this](bool shown, int index, QBarSet *) { showAmountTip(shown, index, StockAxis, m_stockNets); });
    connect(m_monthBars, &QStackedBarSeries::hovered, this,
            [this](bool shown, int index, QBarSet *) { showAmountTip(shown, index, MonthAxis, m_monthNets); });

    auto *split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(StockChart);
    split->addWidget(MonthChart);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(totals);
    layout->addWidget(split, 1);
}

void AnalysisCharts::showData(const AnalysisChartData &data)
{
    ProfitTotal->setText(money(data.profitTotal));
    LossTotal->setText(money(data.lossTotal));
    NetTotal->setText(money(data.netTotal));
    TaxTotal->setText(money(data.taxTotal));
    RowCount->setText(QString::number(data.rows));

    QStringList stockNames;
    m_stockNets.clear();
    for (const StockNet &s : data.stocks) {
        stockNames << (s.stock.isEmpty() ? tr("(adsız)") : s.stock);
        m_stockNets.push_back(s.net);
    }
    fillBars(StockProfitBars, StockLossBars, m_stockNets);
    setCategories(StockAxis, stockNames);
    std::vector<double> stockValues;
    for (Money net : m_stockNets)
        stockValues.push_back(net.toDouble());
    fitValueAxis(StockValueAxis, stockValues);

    const QLocale locale;
    QStringList monthNames;
    m_monthNets.clear();
    std::vector<double> monthValues;
    QList<QPointF> cumulative;
    for (const MonthNet &m : data.months) {
        monthNames << (m.month.isNull() ? tr("Tarihsiz")
                                        : QStringLiteral("%1 %2").arg(locale.monthName(m.month.month(), QLocale::ShortFormat))
                                              .arg(m.month.year()));
        m_monthNets.push_back(m.net);
        monthValues.push_back(m.net.toDouble());
        monthValues.push_back(m.cumulative.toDouble());
        cumulative << QPointF(cumulative.size(), m.cumulative.toDouble());
    }
    fillBars(MonthProfitBars, MonthLossBars, m_monthNets);
    setCategories(MonthAxis, monthNames);
    CumulativeLine->replace(cumulative);
    fitValueAxis(MonthValueAxis, monthValues);
}

void AnalysisCharts::showAmountTip(bool shown, int index, const QBarCategoryAxis *axis, const std::vector<Money> &nets)
{
    if (!shown || index < 0 || index >= int(nets.size()) || index >= axis->count()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), QStringLiteral("%1: %2").arg(axis->at(index), money(nets[size_t(index)])));
}
