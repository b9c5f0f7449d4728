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
    CostLine = newLine("CostLine", tr("Maliyet"), CostColour, this);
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

    QList<QPointF> values, costs;
    double low = 0;
    double high = 0;
    for (const HoldingsValuePoint &point : year) {
        const qreal x = atMidnight(point.date);
        values << QPointF(x, point.value.toDouble());
        costs << QPointF(x, point.cost.toDouble());
        high = std::max({high, point.value.toDouble(), point.cost.toDouble()});
        low = std::min({low, point.value.toDouble(), point.cost.toDouble()});
    }
    ValueLine->replace(values);
    CostLine->replace(costs);
    // A year back from the valuation day, whatever days have prices.
    const QDate last = holdings.date.isValid() ? holdings.date : QDate::currentDate();
    DateAxis->setRange(last.addYears(-1).startOfDay(), last.startOfDay());
    AmountAxis->setRange(low, high > low ? high : low + 1);
    AmountAxis->applyNiceNumbers();
    ValueChart->chart()->setTitle(year.empty() ? tr("Son bir yılda kayıtlı kapanış fiyatı yok")
                                               : tr("Son Bir Yılda Piyasa Değeri ve Maliyet"));
}
