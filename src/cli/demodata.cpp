#include "cli/demodata.h"

#include "books/analysisrun.h"
#include "books/books.h"
#include "books/purchase.h"
#include "books/sale.h"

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
        a.field("hisse_adi").setString(QString::fromLatin1(b.stock));
        a.field("a_deger_fiyat").setMoney(Money::fromDecimalString(QString::fromLatin1(b.price)));
        a.field("a_lot_adet").setInteger(b.lots);
        a.field("a_komaciklama").setString(QStringLiteral("Standart"));
        a.field("a_komisyon").setFloat(0.002);
        savePurchase(books, atShow);
    }

    // A partial sale at a gain, a whole sale at a loss.
    const struct { const char *stock; const char *lots; const char *price; QDate day; } sales[] = {
        {"GARAN", "400", "31.10", QDate(2025, 8, 20)},
        {"THYAO", "200", "265.00", QDate(2025, 10, 7)},
    };
    for (const auto &s : sales) {
        renewPurchaseFilterAndTotals(books);
        p.AlisDB1().locate(u"hisse_adi", QString::fromLatin1(s.stock));
        startSaleFromPurchase(books, s.day);
        const SaleAtShow atShow = captureSaleAtShow(books);
        p.SatisDB1().field("s_deger_fiyat").setMoney(Money::fromDecimalString(QString::fromLatin1(s.price)));
        bookSale(books, atShow, QString::fromLatin1(s.lots), p.TanimDB1().field("stopaj").asString(), {});
    }
    runAnalysis(books, AnalysisKind::All, {});
}
