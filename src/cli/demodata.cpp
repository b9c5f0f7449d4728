#include "cli/demodata.h"

#include "books/analysisrun.h"
#include "books/books.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "store/columns.h"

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
    for (const auto &b : purchases) {
        appendPurchase(books, b.day);
        const PurchaseAtShow atShow = capturePurchaseAtShow(books);
        TableCursor &a = p.AlisDB1();
        a.field(cols::alis.hisse_adi).setString(QString::fromLatin1(b.stock));
        a.field(cols::alis.a_deger_fiyat).setMoney(Money::fromDecimalString(QString::fromLatin1(b.price)));
        a.field(cols::alis.a_lot_adet).setInteger(b.lots);
        a.field(cols::alis.a_komaciklama).setString(QStringLiteral("Standart"));
        a.field(cols::alis.a_komisyon).setFloat(0.002);
        savePurchase(books, atShow);
    }

    // A partial sale at a gain, a whole sale at a loss.
    const struct { const char *stock; const char *lots; const char *price; QDate day; } sales[] = {
        {"GARAN", "400", "31.10", QDate(2025, 8, 20)},
        {"THYAO", "200", "265.00", QDate(2025, 10, 7)},
    };
    for (const auto &s : sales) {
        renewPurchaseFilterAndTotals(books);
        p.AlisDB1().locate(cols::alis.hisse_adi.name, QString::fromLatin1(s.stock));
        startSaleFromPurchase(books, s.day);
        const SaleAtShow atShow = captureSaleAtShow(books);
        p.SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(Money::fromDecimalString(QString::fromLatin1(s.price)));
        bookSale(books, atShow, QString::fromLatin1(s.lots), p.TanimDB1().field(cols::tanim.stopaj).asString(), {});
    }
    runAnalysis(books, AnalysisKind::All, {});
}
