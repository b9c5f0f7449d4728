#pragma once

#include "values/money.h"
#include "widgets/wholefigures.h"

#include <QWidget>

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <vector>

class QLabel;
struct AnalysisChartData;

// The analysis view's charts page: the net result per stock and per month of sale, with the
// totals above them. Profit and loss are two bar sets of a stacked series, so that each bar takes
// the colour of its sign.
class AnalysisCharts final : public QWidget
{
    Q_OBJECT

public:
    explicit AnalysisCharts(QWidget *parent = nullptr);

    void showData(const AnalysisChartData &data);

    // What a bar stands for: its category as plain text, and its exact amount.
    struct Bar
    {
        QString label;
        Money net;
    };

    // The bars of the net result per stock and per month of sale: a stock's or a month's net
    // stands in the profit set when above zero, in the loss set when below, and is 0 in the other.
    const QBarSet &stockProfitBars() const { return *m_stockProfitBars; }
    const QBarSet &stockLossBars() const { return *m_stockLossBars; }
    const QBarSet &monthProfitBars() const { return *m_monthProfitBars; }
    const QBarSet &monthLossBars() const { return *m_monthLossBars; }
    // The net summed month by month, one point per month category.
    const QLineSeries &cumulativeLine() const { return *m_cumulativeLine; }
    // The category axes (stock codes; month over year as "Oca<br>2024") and the net amount axes.
    const QBarCategoryAxis &stockAxis() const { return *m_stockAxis; }
    const QBarCategoryAxis &monthAxis() const { return *m_monthAxis; }
    const QValueAxis &stockNetAxis() const { return *m_stockNetAxis; }
    const QValueAxis &monthNetAxis() const { return *m_monthNetAxis; }

private:
    void fitLabels();
    void showAmountTip(bool shown, int index, const std::vector<Bar> &bars);

    FigureLabel *m_profitTotal;
    FigureLabel *m_lossTotal;
    FigureLabel *m_netTotal;
    FigureLabel *m_taxTotal;
    FigureLabel *m_rowCount;

    QChartView *m_stockChart;
    QStackedBarSeries *m_stockBars;
    QBarSet *m_stockProfitBars;
    QBarSet *m_stockLossBars;
    QBarCategoryAxis *m_stockAxis;
    QValueAxis *m_stockNetAxis;

    QChartView *m_monthChart;
    QStackedBarSeries *m_monthBars;
    QBarSet *m_monthProfitBars;
    QBarSet *m_monthLossBars;
    QLineSeries *m_cumulativeLine;
    QBarCategoryAxis *m_monthAxis;
    QValueAxis *m_monthNetAxis;

    // For the tip over a bar.
    std::vector<Bar> m_stockAmounts;
    std::vector<Bar> m_monthAmounts;
};
