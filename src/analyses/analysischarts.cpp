/*
 * Shows a row of totals over a vertical splitter holding two bar charts: the net result per stock,
 * and per month of sale with a cumulative line. Each showData call replaces everything: the
 * totals' text, the Bar lists kept for hover tips, the bar sets, the category labels and the
 * value-axis ranges, then the label angles. Each chart's plotAreaChanged signal re-runs label
 * fitting whenever its layout changes. Hovering a bar in either chart looks up its index in the
 * stored list to show the exact amount.
 */
#include "analyses/analysischarts.h"

#include "books/chartdata.h"
#include "values/numberformat.h"
#include "widgets/wholefigures.h"
#include "widgets/chartstyle.h"
#include "widgets/commands.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QColor ProfitColour(0x2e, 0x7d, 0x32);
const QColor LossColour(0xc6, 0x28, 0x28);
const QColor CumulativeColour(0x15, 0x65, 0xc0);

QString money(Money value)
{
    // Amounts use the separators of the current default locale.
    return formatMoney(value, Patterns::TotalTL, NumberSeparators::fromLocale(QLocale()));
}

// The axis is created without a parent; QChart::addAxis takes ownership of it once it is added.
QValueAxis *newValueAxis(const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    return axis;
}

QBarCategoryAxis *newCategoryAxis(const QString &title, QObject *parent)
{
    auto *axis = new QBarCategoryAxis(parent);
    axis->setTitleText(title);
    // Turned on end where they are many, the labels are shown whole rather than cut to "...".
    axis->setTruncateLabels(false);
    return axis;
}

QStackedBarSeries *newProfitAndLossBars(QBarSet *profit, QBarSet *loss, QObject *parent)
{
    auto *series = new QStackedBarSeries(parent);
    series->append(profit);
    series->append(loss);
    return series;
}

// The axis always shows zero, so that a bar's length is its amount. Its labels have as many
// decimals as the step between them needs (amounts have four at most).
void fitValueAxis(QValueAxis *axis, const std::vector<double> &values)
{
    // Starting both bounds at 0 keeps zero inside the range. For example, values of −3.5 and 12
    // give −3.5 to 12 before the nice-number rounding; empty or all-zero values give low = high =
    // 0, which becomes 0 to 5.
    double low = 0;
    double high = 0;
    for (double v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (low == high)
        high = low + 5;
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    const double step = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    int decimals = 0;
    // Tries 0 to 4 decimals until the step between ticks is whole at that scale. For example, a
    // step of 2.5 fails at 0 decimals (|2.5 − 3| = 0.5) and passes at 1, giving "%.1f".
    while (decimals < 4 && std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

void fillBars(QBarSet *profit, QBarSet *loss, const std::vector<AnalysisCharts::Bar> &bars)
{
    // Both sets are emptied and refilled, so each has exactly one value per bar in the new data.
    profit->remove(0, profit->count());
    loss->remove(0, loss->count());
    QList<qreal> gains, losses;
    for (const AnalysisCharts::Bar &bar : bars) {
        const double value = bar.net.toDouble();
        // A zero net is 0 in both sets, so that category shows no bar at all.
        gains << (bar.net > Money() ? value : 0.0);
        losses << (bar.net < Money() ? value : 0.0);
    }
    profit->append(gains);
    loss->append(losses);
}

void setCategories(QBarCategoryAxis *axis, const QStringList &labels)
{
    axis->clear();
    // An axis left without categories goes on drawing the old labels; one blank category clears them.
    axis->append(labels.isEmpty() ? QStringList{QStringLiteral(" ")} : labels);
}

// Category labels stand on end where they would run into each other lying down. A label may
// have two lines (month over year).
void fitCategoryLabels(QChartView *view, QBarCategoryAxis *axis)
{
    // The axis is still empty before the first showData, when plotAreaChanged can already fire.
    const int count = axis->count();
    if (count == 0)
        return;
    const QFontMetrics metrics(axis->labelsFont());
    int widest = 0;
    for (const QString &label : axis->categories())
        for (const QString &line : label.split(QStringLiteral("<br>")))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    // Turning the labels changes the plot area's height only, so this comes to rest.
    const qreal width = view->chart()->plotArea().width();
    // For example, a 400-pixel plot area with 10 categories leaves 40 pixels each, so a widest
    // line of 35 pixels plus 8 exceeds it and the labels turn to −90. A width of 0 before layout
    // keeps them lying down.
    const int angle = width > 0 && widest + 8 > width / count ? -90 : 0;
    // Setting the angle only when it changes matters, because each change resizes the plot area
    // and emits plotAreaChanged again.
    if (axis->labelsAngle() != angle)
        axis->setLabelsAngle(angle);
}

} // namespace

AnalysisCharts::AnalysisCharts(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisCharts"));

    // Puts the caption in the given column and its value in the next; the five totals fill columns
    // 0 to 9, and the stretch on column 10 keeps them packed to the left.
    const auto total = [this](const char *name, const QString &caption, QGridLayout *grid, int column) {
        auto *title = new QLabel(caption, this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto *value = new FigureLabel(QString(), 120, this);
        value->setObjectName(QLatin1StringView(name));
        value->setFont(bold);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setContentsMargins(4, 1, 4, 1);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(title, 0, column, Qt::AlignRight);
        grid->addWidget(value, 0, column + 1);
        return value;
    };
    auto *totals = new QGridLayout;
    totals->setContentsMargins(8, 6, 8, 2);
    totals->setHorizontalSpacing(6);
    m_profitTotal = total("ProfitTotal", tr("Kâr Toplamı:"), totals, 0);
    m_lossTotal = total("LossTotal", tr("Zarar Toplamı:"), totals, 2);
    m_netTotal = total("NetTotal", tr("Net Toplam:"), totals, 4);
    m_taxTotal = total("TaxTotal", tr("Stopaj Toplam:"), totals, 6);
    m_rowCount = total("RowCount", tr("Kayıt:"), totals, 8);
    m_rowCount->setDesignWidth(50);
    totals->setColumnStretch(10, 1);

    const auto bars = [this](const char *name, const QString &caption, QColor colour) {
        auto *set = new QBarSet(caption, this);
        set->setObjectName(QLatin1StringView(name));
        set->setColor(colour);
        set->setBorderColor(colour.darker(130));
        return set;
    };

    QChart *stocks = newChart(tr("Hisselere Göre Net Sonuç"));
    m_stockProfitBars = bars("StockProfitBars", tr("Kâr"), ProfitColour);
    m_stockLossBars = bars("StockLossBars", tr("Zarar"), LossColour);
    // Profit is stacked before loss; since each category has a nonzero value in at most one set,
    // each category shows at most one bar, in its sign's colour.
    m_stockBars = newProfitAndLossBars(m_stockProfitBars, m_stockLossBars, this);
    stocks->addSeries(m_stockBars);
    m_stockAxis = newCategoryAxis(tr("Hisse"), this);
    m_stockNetAxis = newValueAxis(tr("Net Tutar (TL)"));
    stocks->addAxis(m_stockAxis, Qt::AlignBottom);
    stocks->addAxis(m_stockNetAxis, Qt::AlignLeft);
    m_stockBars->attachAxis(m_stockAxis);
    m_stockBars->attachAxis(m_stockNetAxis);
    m_stockChart = newChartView(stocks, "StockChart", this);

    QChart *months = newChart(tr("Satış Aylarına Göre Net Sonuç"));
    m_monthProfitBars = bars("MonthProfitBars", tr("Kâr"), ProfitColour);
    m_monthLossBars = bars("MonthLossBars", tr("Zarar"), LossColour);
    m_monthBars = newProfitAndLossBars(m_monthProfitBars, m_monthLossBars, this);
    m_cumulativeLine = new QLineSeries(this);
    m_cumulativeLine->setObjectName(QStringLiteral("CumulativeLine"));
    m_cumulativeLine->setName(tr("Kümülatif Net"));
    QPen line(CumulativeColour);
    line.setWidth(2);
    m_cumulativeLine->setPen(line);
    m_cumulativeLine->setPointsVisible(true);
    months->addSeries(m_monthBars);
    months->addSeries(m_cumulativeLine);
    m_monthAxis = newCategoryAxis(tr("Satış Ayı"), this);
    m_monthNetAxis = newValueAxis(tr("Net Tutar (TL)"));
    months->addAxis(m_monthAxis, Qt::AlignBottom);
    months->addAxis(m_monthNetAxis, Qt::AlignLeft);
    // The line's points stand over the bars: its x is the month's category number.
    for (QAbstractSeries *series : {static_cast<QAbstractSeries *>(m_monthBars), static_cast<QAbstractSeries *>(m_cumulativeLine)}) {
        series->attachAxis(m_monthAxis);
        series->attachAxis(m_monthNetAxis);
    }
    m_monthChart = newChartView(months, "MonthChart", this);

    // The bar set is ignored because the profit and loss sets share category indices, and either
    // one maps to the same entry in the stored amounts.
    connectCommand(m_stockBars, &QStackedBarSeries::hovered, this,
            [this](bool shown, int index, QBarSet *) { showAmountTip(shown, index, m_stockAmounts); });
    connectCommand(m_monthBars, &QStackedBarSeries::hovered, this,
            [this](bool shown, int index, QBarSet *) { showAmountTip(shown, index, m_monthAmounts); });

    // The room for each label is known once the chart has laid out its plot area.
    connectCommand(stocks, &QChart::plotAreaChanged, this, [this] { fitCategoryLabels(m_stockChart, m_stockAxis); });
    connectCommand(months, &QChart::plotAreaChanged, this, [this] { fitCategoryLabels(m_monthChart, m_monthAxis); });

    auto *split = new QSplitter(Qt::Vertical, this);
    // Neither chart can be dragged down to nothing.
    split->setChildrenCollapsible(false);
    split->addWidget(m_stockChart);
    split->addWidget(m_monthChart);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(totals);
    layout->addWidget(split, 1);
}

void AnalysisCharts::showData(const AnalysisChartData &data)
{
    m_profitTotal->setText(money(data.profitTotal));
    m_lossTotal->setText(money(data.lossTotal));
    m_netTotal->setText(money(data.netTotal));
    m_taxTotal->setText(money(data.taxTotal));
    m_rowCount->setText(QString::number(data.rows));

    QStringList stockLabels;
    m_stockAmounts.clear();
    // m_stockAmounts is rebuilt before fillBars and keeps the same order as the categories, so a
    // hovered index finds its amount.
    for (const StockNet &s : data.stocks) {
        // An empty stock name gets a placeholder, used in both the axis label and the tip.
        const QString name = s.stock.isEmpty() ? tr("(adsız)") : s.stock;
        // Axis labels are rich text.
        stockLabels << name.toHtmlEscaped();
        m_stockAmounts.push_back({name, s.net});
    }
    fillBars(m_stockProfitBars, m_stockLossBars, m_stockAmounts);
    setCategories(m_stockAxis, stockLabels);
    std::vector<double> stockValues;
    for (const Bar &bar : m_stockAmounts)
        stockValues.push_back(bar.net.toDouble());
    fitValueAxis(m_stockNetAxis, stockValues);

    const QLocale locale;
    QStringList monthLabels;
    m_monthAmounts.clear();
    std::vector<double> monthValues;
    QList<QPointF> cumulative;
    for (const MonthNet &m : data.months) {
        // Sales without a date form their own category with a placeholder label.
        if (m.month.isNull()) {
            monthLabels << tr("Tarihsiz");
            m_monthAmounts.push_back({tr("Tarihsiz"), m.net});
        } else {
            const QString month = locale.monthName(m.month.month(), QLocale::ShortFormat);
            const QString year = QString::number(m.month.year());
            // Month over year: a year of months fits side by side without turning the labels.
            monthLabels << month.toHtmlEscaped() + QStringLiteral("<br>") + year;
            m_monthAmounts.push_back({month + u' ' + year, m.net});
        }
        // Both the month's net and its running total go in, so the single value axis covers the
        // bars and the line alike.
        monthValues.push_back(m.net.toDouble());
        monthValues.push_back(m.cumulative.toDouble());
        // The x value is the point count before this append, i.e. 0, 1, 2… — the index of the
        // month's category.
        cumulative << QPointF(cumulative.size(), m.cumulative.toDouble());
    }
    fillBars(m_monthProfitBars, m_monthLossBars, m_monthAmounts);
    setCategories(m_monthAxis, monthLabels);
    m_cumulativeLine->replace(cumulative);
    fitValueAxis(m_monthNetAxis, monthValues);
    // Label angles are fitted now as well, because the new categories may not change the plot area
    // and so may not trigger plotAreaChanged.
    fitLabels();
}

void AnalysisCharts::fitLabels()
{
    fitCategoryLabels(m_stockChart, m_stockAxis);
    fitCategoryLabels(m_monthChart, m_monthAxis);
}

void AnalysisCharts::showAmountTip(bool shown, int index, const std::vector<Bar> &bars)
{
    // A hover that ends, or an index outside the stored bars, hides any tip that is showing.
    if (!shown || index < 0 || index >= int(bars.size())) {
        QToolTip::hideText();
        return;
    }
    const Bar &bar = bars[size_t(index)];
    QToolTip::showText(QCursor::pos(), QStringLiteral("%1: %2").arg(bar.label, money(bar.net)));
}
