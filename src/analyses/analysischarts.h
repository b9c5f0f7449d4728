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

    FigureLabel *ProfitTotal;
    FigureLabel *LossTotal;
    FigureLabel *NetTotal;
    FigureLabel *TaxTotal;
    FigureLabel *RowCount;

    QChartView *StockChart;
    QBarSet *StockProfitBars;
    QBarSet *StockLossBars;
    QBarCategoryAxis *StockAxis;
    QValueAxis *StockValueAxis;

    QChartView *MonthChart;
    QBarSet *MonthProfitBars;
    QBarSet *MonthLossBars;
    QLineSeries *CumulativeLine;
    QBarCategoryAxis *MonthAxis;
    QValueAxis *MonthValueAxis;

private:
    void fitLabels();
    void showAmountTip(bool shown, int index, const std::vector<Bar> &bars);

    QStackedBarSeries *m_stockBars;
    QStackedBarSeries *m_monthBars;
    // For the tip over a bar.
    std::vector<Bar> m_stockAmounts;
    std::vector<Bar> m_monthAmounts;
};
