/*
 * Fills a new demo database with sample trades through the same booking functions the windows use.
 * Four purchases are booked first and their ids are kept by stock name. Two sales are then built
 * from those purchases, with only their lots and prices replaced. Once all trades are in, the
 * purchase filter and totals are renewed and every analysis is run, so the derived tables reflect
 * all six trades.
 */
#include "cli/demodata.h"

#include "books/analysisrun.h"
#include "books/books.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "store/columns.h"

#include <map>

void bookDemoTrades(const QString &databaseSetting)
{
    Books books(databaseSetting);
    Portfolio &p = books.portfolio();
    p.open();

    const struct { const char *stock; int lots; const char *price; QDate day; } purchases[] = {
        {"GARAN", 1000, "24.50", QDate(2025, 3, 4)},
        {"THYAO", 200, "281.75", QDate(2025, 5, 12)},
        {"AKBNK", 500, "41.20", QDate(2025, 6, 2)},
        {"ASELS", 300, "96.40", QDate(2025, 9, 18)},
    };
    // Every demo purchase belongs to the user named in the portfolio's definition record.
    const QString owner = p.TanimDB1().field(cols::tanim.user).asString();
    std::map<QString, qint64> bought;
    for (const auto &b : purchases) {
        const QString stock = QString::fromLatin1(b.stock);
        // bookPurchase returns the new purchase's id. Keying it by stock lets each sale below find
        // the purchase it draws from.
        bought[stock] = bookPurchase(books, {owner, stock, b.day, Money::fromDecimalString(QString::fromLatin1(b.price)),
                                             Money::fromInt(b.lots), QStringLiteral("Standart"), 0.002, false});
    }

    // A partial sale at a gain, a whole sale at a loss.
    const struct { const char *stock; qint64 lots; const char *price; QDate day; } sales[] = {
        {"GARAN", 400, "31.10", QDate(2025, 8, 20)},
        {"THYAO", 200, "265.00", QDate(2025, 10, 7)},
    };
    for (const auto &s : sales) {
        // saleFromPurchase prefills a sale from the purchase bought on that stock. bought.at
        // throws when a sale names a stock that no purchase above booked.
        std::optional<Sale> sale = saleFromPurchase(books, bought.at(QString::fromLatin1(s.stock)), s.day);
        sale->lots = s.lots;
        sale->price = Money::fromDecimalString(QString::fromLatin1(s.price));
        bookSale(books, *sale);
    }
    renewPurchaseFilterAndTotals(books);
    // Runs only after all bookings, so the analyses cover every demo trade.
    runAnalysis(books, AnalysisKind::All, {});
}
