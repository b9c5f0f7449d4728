#include "cli/demodata.h"

#include "analyses/core/analysisrun.h"
#include "purchases/core/purchases.h"
#include "sales/core/sales.h"
#include "store/portfolio.h"

void bookDemoTrades(const QString &databaseSetting)
{
    Portfolio p(databaseSetting);
    p.open();
    installPurchaseCalculation(p.AlisDB1());
    installSaleCalculation(p.SatisDB1());

    const struct { const char *stock; int lots; const char *price; QDate day; } purchases[] = {
        {"GARAN", 1000, "24.50", QDate(2025, 3, 4)},
        {"THYAO", 200, "281.75", QDate(2025, 5, 12)},
        {"AKBNK", 500, "41.20", QDate(2025, 6, 2)},
        {"ASELS", 300, "96.40", QDate(2025, 9, 18)},
    };
    for (const auto &b : purchases) {
        appendPurchase(p, b.day);
        const PurchaseAtShow atShow = capturePurchaseAtShow(p);
        TableCursor &a = p.AlisDB1();
        a.field("hisse_adi").setString(QString::fromLatin1(b.stock));
        a.field("a_deger_fiyat").setMoney(Money::fromDecimalString(QString::fromLatin1(b.price)));
        a.field("a_lot_adet").setInteger(b.lots);
        a.field("a_komaciklama").setString(QStringLiteral("Standart"));
        a.field("a_komisyon").setFloat(0.002);
        savePurchase(p, atShow);
    }

    // A partial sale at a gain, a whole sale at a loss.
    const struct { const char *stock; const char *lots; const char *price; QDate day; } sales[] = {
        {"GARAN", "400", "31.10", QDate(2025, 8, 20)},
        {"THYAO", "200", "265.00", QDate(2025, 10, 7)},
    };
    for (const auto &s : sales) {
        renewPurchaseFilterAndTotals(p);
        p.AlisDB1().locate(u"hisse_adi", QString::fromLatin1(s.stock));
        startSaleFromPurchase(p, s.day);
        const SaleAtShow atShow = captureSaleAtShow(p);
        p.SatisDB1().field("s_deger_fiyat").setMoney(Money::fromDecimalString(QString::fromLatin1(s.price)));
        bookSale(p, atShow, QString::fromLatin1(s.lots), p.TanimDB1().field("stopaj").asString(), {});
    }
    runAnalysis(p, AnalysisKind::All, {});
}
