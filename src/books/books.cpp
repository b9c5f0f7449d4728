#include "books/books.h"

#include "books/amounts.h"
#include "store/database.h"

namespace {

// Two calculated amount columns from price, lots and rate, through the given rule.
void installAmounts(TableCursor &cursor, const char *price, const char *lots, const char *rate, const char *without,
                    const char *with, Amounts (*amounts)(Money, Money, double))
{
    cursor.addCalculatedField({without, ColumnKind::Money, 0, QT_TRANSLATE_NOOP("Schema", "Kom.suz Tutar"), true});
    cursor.addCalculatedField({with, ColumnKind::Money, 0, QT_TRANSLATE_NOOP("Schema", "Tutar"), true});
    const Field priceField = cursor.field(price);
    const Field lotsField = cursor.field(lots);
    const Field rateField = cursor.field(rate);
    Field withoutField = cursor.field(without);
    Field withField = cursor.field(with);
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
    installAmounts(m_portfolio.AlisDB1(), "a_deger_fiyat", "a_lot_adet", "a_komisyon", "a_komsuz_tutar", "a_komlu_tutar",
                   purchaseAmounts);
    installAmounts(m_portfolio.SatisDB1(), "s_deger_fiyat", "s_lot_adet", "s_komisyon", "s_komsuz_tutar", "s_komlu_tutar",
                   saleAmounts);
}
