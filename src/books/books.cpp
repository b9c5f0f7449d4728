/*
 * Builds the Books object around a Portfolio and, from either constructor, wires the calculated
 * amount columns of the purchase and sale cursors before anything else uses them. installAmounts
 * adds the table's calculated field definitions to a cursor, keeps field handles for price, lots,
 * rate and the two amount columns, and installs a handler that recomputes both amounts through the
 * given rule. The purchase cursor gets purchaseAmounts and the sale cursor saleAmounts, so one
 * routine serves both directions.
 */
#include "books/books.h"

#include "books/amounts.h"
#include "store/columns.h"
#include "store/database.h"

namespace {

// The table's calculated amount columns (price x lots, and that with the commission), worked out
// from price, lots and rate through the given rule.
void installAmounts(TableCursor &cursor, const Column &price, const Column &lots, const Column &rate,
                    const Column &without, const Column &with, Amounts (*amounts)(Money, Money, double))
{
    // The calculated fields go in first; the handles below, including those of the two amount
    // columns, are taken only after them.
    for (const ColumnDef &def : cursor.table().calculated)
        cursor.addCalculatedField(def);
    const Field priceField = cursor.field(price);
    const Field lotsField = cursor.field(lots);
    const Field rateField = cursor.field(rate);
    Field withoutField = cursor.field(without);
    Field withField = cursor.field(with);
    // The lambda captures copies of the handles by value and is mutable so the captured amount
    // handles can be written with setMoney each time the handler runs.
    cursor.setCalculationHandler([=]() mutable {
        const Amounts a = amounts(priceField.asMoney(), lotsField.asMoney(), rateField.asFloat());
        withoutField.setMoney(a.withoutCommission);
        withField.setMoney(a.withCommission);
    });
}

} // namespace

Books::Books(const QString &databaseSetting) : m_portfolio(databaseSetting)
{
    installCalculations();
}

Books::Books(std::unique_ptr<Database> database) : m_portfolio(std::move(database))
{
    installCalculations();
}

void Books::installCalculations()
{
    const auto &a = cols::alis;
    installAmounts(m_portfolio.AlisDB1(), a.a_deger_fiyat, a.a_lot_adet, a.a_komisyon, a.a_komsuz_tutar, a.a_komlu_tutar,
                   purchaseAmounts);
    const auto &s = cols::satis;
    installAmounts(m_portfolio.SatisDB1(), s.s_deger_fiyat, s.s_lot_adet, s.s_komisyon, s.s_komsuz_tutar, s.s_komlu_tutar,
                   saleAmounts);
}
