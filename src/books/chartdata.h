#pragma once

#include "values/money.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

class TableCursor;

struct StockNet
{
    QString stock;
    Money net;
};

// The net of analysis rows summed per stock code, in code order: the view's chart and the
// report's chart both show it.
class NetPerStock
{
public:
    void add(const QString &stock, Money net) { m_sums[stock] += net; }
    std::vector<StockNet> sums() const;

private:
    std::map<QString, Money> m_sums;
};

struct MonthNet
{
    QDate month;       // first day of the month of sale; null for rows without a sale date
    Money net;
    Money cumulative;  // this month's net and every earlier month's
};

// What the analysis view's charts and their totals show.
struct AnalysisChartData
{
    std::vector<StockNet> stocks; // one per stock code, in code order
    std::vector<MonthNet> months; // months with rows only, oldest first; rows without a sale date last
    int rows = 0;
    Money profitTotal; // nets of the rows that made a profit
    Money lossTotal;   // nets of the rows that made a loss (zero or below)
    Money netTotal;
    Money taxTotal;
};

// Sums `net_tutar` (and `stopaj_tutar`) of the rows the analysis cursor lets through, per stock
// code and per month of sale, exactly. Reads the rows without moving the cursor.
AnalysisChartData analysisChartData(const TableCursor &analiz);
