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
    SharesPie = new QPieSeries(this);
    // The legend names the slices: labels beside a small pie would be cut off.
    SharesPie->setPieSize(0.85);
    SharesPie->setObjectName(QStringLiteral("SharesPie"));
    shares->addSeries(SharesPie);
    SharesChart = new QChartView(shares, this);
    SharesChart->setObjectName(QStringLiteral("SharesChart"));
    SharesChart->setRenderHint(QPainter::Antialiasing);

    QChart *year = newChart(tr("Son Bir Yılda Piyasa Değeri ve Maliyet"));
    ValueLine = newLine("ValueLine", tr("Piyasa Değeri"), ValueColour, this);
    // The cost of the stocks that have a price by each day, as the value counts them: a stock's
    // first price adds its cost and its value on the same day, and the legend says so.
    CostLine = newLine("CostLine", tr("Maliyet (fiyatı olan hisseler)"), CostColour, this);
    year->addSeries(ValueLine);
    year->addSeries(CostLine);
    DateAxis = new QDateTimeAxis(this);
    DateAxis->setFormat(QStringLiteral("MMM yyyy"));
    DateAxis->setTickCount(7);
    AmountAxis = new QValueAxis(this);
    AmountAxis->setTitleText(tr("Tutar (TL)"));
    AmountAxis->setLabelFormat(QStringLiteral("%.0f"));
    year->addAxis(DateAxis, Qt::AlignBottom);
    year->addAxis(AmountAxis, Qt::AlignLeft);
    for (QLineSeries *line : {ValueLine, CostLine}) {
        line->attachAxis(DateAxis);
        line->attachAxis(AmountAxis);
    }
    ValueChart = new QChartView(year, this);
    ValueChart->setObjectName(QStringLiteral("ValueChart"));
    ValueChart->setRenderHint(QPainter::Antialiasing);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(SharesChart);
    split->addWidget(ValueChart);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

void HoldingsCharts::showData(const Holdings &holdings, const std::vector<HoldingsValuePoint> &year)
{
    m_shares = sharesByStock(holdings);

    SharesPie->clear();
    for (const StockShare &share : m_shares) {
        if (share.value <= Money())
            continue;
        SharesPie->append(tr("%1 (%%2)").arg(share.stock, HoldingsModel::percentText(share.percent)), share.value.toDouble());
    }
    SharesChart->chart()->setTitle(m_shares.empty() ? tr("Fiyatı olan hisse yok") : tr("Piyasa Değerindeki Paylar"));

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
    ValueLine->replace(values);
    CostLine->replace(costs);
    // A year back from the valuation day, whatever days have prices.
    const QDate last = holdings.date.isValid() ? holdings.date : QDate::currentDate();
    DateAxis->setRange(last.addYears(-1).startOfDay(), last.startOfDay());
    if (year.empty()) {
        // Nothing to draw: no amounts on the axis either, only the title saying why.
        AmountAxis->setRange(0, 1);
        AmountAxis->setLabelsVisible(false);
        AmountAxis->setTitleText(QString());
    } else {
        AmountAxis->setLabelsVisible(true);
        AmountAxis->setTitleText(m_amountScale >= 1e9   ? tr("Tutar (milyar TL)")
                                 : m_amountScale >= 1e6 ? tr("Tutar (milyon TL)")
                                 : m_amountScale >= 1e3 ? tr("Tutar (bin TL)")
                                                        : tr("Tutar (TL)"));
        AmountAxis->setRange(low / m_amountScale, high > low ? high / m_amountScale : low / m_amountScale + 1);
        AmountAxis->applyNiceNumbers();
        // Whole units unless the axis spans only a few of them.
        const double span = AmountAxis->max() - AmountAxis->min();
        AmountAxis->setLabelFormat(span < 10 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    }
    ValueChart->chart()->setTitle(year.empty()
                                      ? tr("Son bir yılda elde tutulan hisselerin kapanış fiyatı yok")
                                      : tr("Son Bir Yılda Piyasa Değeri ve Maliyet"));
}
