#include "holdings/holdingscharts.h"

#include "holdings/holdingsmodel.h"
#include "widgets/chartstyle.h"

#include <QLocale>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor ValueColour(0x15, 0x65, 0xc0);
const QColor CostColour(0x75, 0x75, 0x75);

QLineSeries *newLine(const char *name, const QString &caption, QColor colour, QObject *parent)
{
    auto *line = new QLineSeries(parent);
    line->setObjectName(QLatin1StringView(name));
    line->setName(caption);
    QPen pen(colour);
    pen.setWidth(2);
    line->setPen(pen);
    // The points are the days with prices; the line between them is no figure of its own.
    line->setPointsVisible(true);
    return line;
}

qreal atMidnight(QDate day)
{
    return qreal(day.startOfDay().toMSecsSinceEpoch());
}

} // namespace

HoldingsCharts::HoldingsCharts(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HoldingsCharts"));

    QChart *shares = newChart(tr("Piyasa Değerindeki Paylar"));
    m_sharesPie = new QPieSeries(this);
    // The legend names the slices: labels beside a small pie would be cut off.
    m_sharesPie->setPieSize(0.85);
    m_sharesPie->setObjectName(QStringLiteral("SharesPie"));
    shares->addSeries(m_sharesPie);
    m_sharesChart = newChartView(shares, "SharesChart", this);

    QChart *year = newChart(tr("Son Bir Yılda Piyasa Değeri ve Maliyet"));
    m_valueLine = newLine("ValueLine", tr("Piyasa Değeri"), ValueColour, this);
    // The cost of the stocks that have a price by each day, as the value counts them: a stock's
    // first price adds its cost and its value on the same day, and the legend says so.
    m_costLine = newLine("CostLine", tr("Maliyet (fiyatı olan hisseler)"), CostColour, this);
    year->addSeries(m_valueLine);
    year->addSeries(m_costLine);
    m_dateAxis = new QDateTimeAxis(this);
    m_dateAxis->setFormat(QStringLiteral("MMM yyyy"));
    m_dateAxis->setTickCount(7);
    m_amountAxis = new QValueAxis(this);
    m_amountAxis->setTitleText(tr("Tutar (TL)"));
    m_amountAxis->setLabelFormat(QStringLiteral("%.0f"));
    year->addAxis(m_dateAxis, Qt::AlignBottom);
    year->addAxis(m_amountAxis, Qt::AlignLeft);
    for (QLineSeries *line : {m_valueLine, m_costLine}) {
        line->attachAxis(m_dateAxis);
        line->attachAxis(m_amountAxis);
    }
    m_valueChart = newChartView(year, "ValueChart", this);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(m_sharesChart);
    split->addWidget(m_valueChart);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

void HoldingsCharts::showData(const Holdings &holdings, const std::vector<HoldingsValuePoint> &year)
{
    m_shares = sharesByStock(holdings);

    m_sharesPie->clear();
    for (const StockShare &share : m_shares) {
        if (share.value <= Money())
            continue;
        m_sharesPie->append(tr("%1 (%%2)").arg(share.stock, HoldingsModel::percentText(share.percent)), share.value.toDouble());
    }
    m_sharesChart->chart()->setTitle(m_shares.empty() ? tr("Fiyatı olan hisse yok") : tr("Piyasa Değerindeki Paylar"));

    double low = 0;
    double high = 0;
    for (const HoldingsValuePoint &point : year) {
        high = std::max({high, point.value.toDouble(), point.cost.toDouble()});
        low = std::min({low, point.value.toDouble(), point.cost.toDouble()});
    }
    // Amounts in thousands, millions or billions of lira where they are large, so that the axis
    // reads as few whole digits.
    const double largest = std::max(high, -low);
    m_amountScale = largest >= 1e10 ? 1e9 : largest >= 1e7 ? 1e6 : largest >= 1e4 ? 1e3 : 1;
    QList<QPointF> values, costs;
    for (const HoldingsValuePoint &point : year) {
        const qreal x = atMidnight(point.date);
        values << QPointF(x, point.value.toDouble() / m_amountScale);
        costs << QPointF(x, point.cost.toDouble() / m_amountScale);
    }
    m_valueLine->replace(values);
    m_costLine->replace(costs);
    // A year back from the valuation day, whatever days have prices.
    const QDate last = holdings.date.isValid() ? holdings.date : QDate::currentDate();
    m_dateAxis->setRange(last.addYears(-1).startOfDay(), last.startOfDay());
    if (year.empty()) {
        // Nothing to draw: no amounts on the axis either, only the title saying why.
        m_amountAxis->setRange(0, 1);
        m_amountAxis->setLabelsVisible(false);
        m_amountAxis->setTitleText(QString());
    } else {
        m_amountAxis->setLabelsVisible(true);
        m_amountAxis->setTitleText(m_amountScale >= 1e9   ? tr("Tutar (milyar TL)")
                                   : m_amountScale >= 1e6 ? tr("Tutar (milyon TL)")
                                   : m_amountScale >= 1e3 ? tr("Tutar (bin TL)")
                                                          : tr("Tutar (TL)"));
        m_amountAxis->setRange(low / m_amountScale, high > low ? high / m_amountScale : low / m_amountScale + 1);
        m_amountAxis->applyNiceNumbers();
        // Whole units unless the axis spans only a few of them.
        const double span = m_amountAxis->max() - m_amountAxis->min();
        m_amountAxis->setLabelFormat(span < 10 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    }
    m_valueChart->chart()->setTitle(year.empty()
                                        ? tr("Son bir yılda elde tutulan hisselerin kapanış fiyatı yok")
                                        : tr("Son Bir Yılda Piyasa Değeri ve Maliyet"));
}
