#pragma once

#include "books/holdings.h"

#include <QWidget>

#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>
#include <vector>

// The overview's chart page: the share of each stock in the value of the holdings that have a
// price, and the value of the holdings beside their cost over the year up to the valuation day.
class HoldingsCharts final : public QWidget
{
    Q_OBJECT

public:
    explicit HoldingsCharts(QWidget *parent = nullptr);

    void showData(const Holdings &holdings, const std::vector<HoldingsValuePoint> &year);

    // The slices shown (sharesByStock).
    const std::vector<StockShare> &shares() const { return m_shares; }

    QChartView *SharesChart;
    QPieSeries *SharesPie;
    QChartView *ValueChart;
    QLineSeries *ValueLine;
    QLineSeries *CostLine;
    QDateTimeAxis *DateAxis;
    QValueAxis *AmountAxis;
    // What the amount axis and the two lines are counted in: 1 (lira), 1e3, 1e6 or 1e9.
    double amountScale() const { return m_amountScale; }

private:
    std::vector<StockShare> m_shares;
    double m_amountScale = 1;
};
