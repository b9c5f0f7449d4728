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

    // The pie of the stocks with a value, one slice each, as drawn.
    const QPieSeries &sharesPie() const { return *m_sharesPie; }
    // The market value and the cost over the year, one point per day with prices, in amountScale().
    const QLineSeries &valueLine() const { return *m_valueLine; }
    const QLineSeries &costLine() const { return *m_costLine; }
    // What the amount axis and the two lines are counted in: 1 (lira), 1e3, 1e6 or 1e9.
    double amountScale() const { return m_amountScale; }

private:
    QChartView *m_sharesChart;
    QPieSeries *m_sharesPie;
    QChartView *m_valueChart;
    QLineSeries *m_valueLine;
    QLineSeries *m_costLine;
    QDateTimeAxis *m_dateAxis;
    QValueAxis *m_amountAxis;
    std::vector<StockShare> m_shares;
    double m_amountScale = 1;
};
