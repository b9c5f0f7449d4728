/*
 * Turns the rows the analysis cursor lets through into chart totals in a single pass, reading
 * cells by row index so the cursor never moves. Each row's net adds to the overall total, to the
 * profit or the loss total, to its stock's sum and to its month's sum; its withholding tax adds to
 * the tax total. Months are keyed by year and month in a std::map, so they come out oldest first,
 * and the running cumulative is built after the pass. Rows without a sale date form one last entry
 * with a null date.
 */
#include "books/chartdata.h"

#include "store/columns.h"
#include "store/database.h"
#include "store/tablecursor.h"

#include <map>
#include <optional>
#include <utility>

std::vector<StockNet> NetPerStock::sums() const
{
    std::vector<StockNet> out;
    out.reserve(m_sums.size());
    for (const auto &[stock, net] : m_sums)
        out.push_back({stock, net});
    return out;
}

AnalysisChartData analysisChartData(const TableCursor &analiz)
{
    const int stockColumn = cols::analiz.hisse_adi.index;
    const int saleDayColumn = cols::analiz.s_tar.index;
    const int netColumn = cols::analiz.net_tutar.index;
    const int taxColumn = cols::analiz.stopaj_tutar.index;

    AnalysisChartData data;
    NetPerStock perStock;
    std::map<std::pair<int, int>, Money> perMonth; // by year and month
    std::optional<Money> undated;
    const int rows = analiz.recordCount();
    for (int row = 0; row < rows; ++row) {
        const Cell netCell = analiz.cellAt(row, netColumn);
        // A null net counts as zero, and since zero is not above zero it falls to lossTotal,
        // adding nothing to it.
        const Money net = netCell.null ? Money() : Money::fromCount(netCell.i);
        const Cell taxCell = analiz.cellAt(row, taxColumn);
        if (!taxCell.null)
            data.taxTotal += Money::fromCount(taxCell.i);
        data.netTotal += net;
        if (net > Money())
            data.profitTotal += net;
        else
            data.lossTotal += net;
        perStock.add(analiz.cellAt(row, stockColumn).s, net);
        const Cell day = analiz.cellAt(row, saleDayColumn);
        if (day.null) {
            // value_or starts the sum at zero on the first undated row; the optional stays set
            // even if the undated nets cancel to zero, so the entry still appears.
            undated = undated.value_or(Money()) + net;
        } else {
            const QDate date = storedate::date(day.i);
            perMonth[{date.year(), date.month()}] += net;
        }
    }
    data.rows = rows;

    data.stocks = perStock.sums();
    Money cumulative;
    const auto addMonth = [&](QDate month, Money net) {
        cumulative += net;
        data.months.push_back({month, net, cumulative});
    };
    for (const auto &[month, net] : perMonth)
        addMonth(QDate(month.first, month.second, 1), net);
    // The undated entry comes after every month, so its cumulative equals the total net of all
    // rows.
    if (undated)
        addMonth(QDate(), *undated);
    return data;
}
