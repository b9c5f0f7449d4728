/*
 * Rebuilds AnalizDB1 from the sales ledger. Sales pass when their owner and stock start with the
 * filter texts and, if a range is set, their sale date falls within it. Each passing sale is
 * judged by the analysis kind and, if kept, copied in with its withholding and net amounts. The
 * table is cleared first, and the work is committed in one transaction only after every row and
 * the final flush succeed. A failing row is rethrown naming its sale, and both cursors get their
 * controls back whether the run ends or fails.
 */
#include "analyses/core/analysisrun.h"

#include "sales/core/sales.h"
#include "store/errors.h"
#include "store/portfolio.h"

#include <QDate>

namespace {

// Lowers value's A to Z before comparing; filter must already be lowered, as runAnalysis does. An
// empty filter matches all. Example: value "Ahmet", filter "ah" compares "ah" with "ah" and
// matches.
bool prefixMatches(const QString &value, const QString &filter)
{
    if (filter.isEmpty())
        return true;
    return lowerAsciiLetters(value.left(filter.size())) == filter;
}

// The same eighteen columns, looked up by name in the sales table and in the analysis table, so
// each pair can be copied field to field.
struct Columns
{
    explicit Columns(TableCursor &c)
        : id(c.field("id")), owner(c.field("hisse_sahibi")), stock(c.field("hisse_adi")), aTar(c.field("a_tar")),
          sTar(c.field("s_tar")), aPrice(c.field("a_deger_fiyat")), sPrice(c.field("s_deger_fiyat")),
          aKind(c.field("a_komadi")), sKind(c.field("s_komadi")), aRate(c.field("a_komisyon")), sRate(c.field("s_komisyon")),
          aLots(c.field("a_lot_adet")), sLots(c.field("s_lot_adet")), aWithout(c.field("a_komsuz_tutar")),
          aWith(c.field("a_komlu_tutar")), sWithout(c.field("s_komsuz_tutar")), sWith(c.field("s_komlu_tutar")),
          stopaj(c.field("stopaj"))
    {
    }
    Field id, owner, stock, aTar, sTar, aPrice, sPrice, aKind, sKind, aRate, sRate, aLots, sLots, aWithout, aWith, sWithout,
        sWith, stopaj;
};

} // namespace

// Only A to Z change; letters such as Ç or İ stay as they are, so a prefix holding them matches
// only in the case typed. Example: "ÇELİK" becomes "Çelİk".
QString lowerAsciiLetters(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

AnalysisResult runAnalysis(Portfolio &p, AnalysisKind kind, const AnalysisFilter &filter, const AnalysisProgress &progress)
{
    TableCursor &satis = p.SatisDB1();
    TableCursor &analiz = p.AnalizDB1();
    installSaleCalculation(satis);
    const QString owner = lowerAsciiLetters(filter.owner);
    const QString stock = lowerAsciiLetters(filter.stock);
    AnalysisResult result;

    auto scope = p.transaction();
    // Each run starts from an empty analysis table, so only this run's rows remain.
    analiz.removeAll();
    // Both progress callbacks are optional. The position is the sales record number, so skipped
    // sales move it too.
    if (progress.setMaximum)
        progress.setMaximum(satis.recordCount());
    // Neither the sales ledger nor the view redraws row by row; both catch up once at the end.
    satis.disableControls();
    analiz.disableControls();
    // The rows go to the database a hundred at a time; the run is one transaction either way.
    analiz.beginBulkAppend();
    const Columns s(satis);
    const Columns a(analiz);
    Field taxOut = analiz.field("stopaj_tutar");
    Field netOut = analiz.field("net_tutar");
    try {
        // Describes the sale the cursor is on; only called in the catch blocks, while the cursor
        // still stands on the failing sale.
        const auto saleRow = [&] {
            return QStringLiteral("%1. satış kaydı (no %2, %3 %4)")
                .arg(satis.recNo())
                .arg(s.id.asInteger())
                .arg(s.owner.asString(), s.stock.asString());
        };
        for (satis.first(); !satis.eof(); satis.next()) {
            if (progress.setPosition)
                progress.setPosition(satis.recNo());
            if (!prefixMatches(s.owner.asString(), owner) || !prefixMatches(s.stock.asString(), stock))
                continue;
            // The sale date is needed for every sale that gets this far, also without a range.
            if (s.sTar.isNull())
                throw ValueError(QStringLiteral("Analiz durduruldu: %1. satış kaydının (no %2, %3 %4) satış tarihi boş.")
                                     .arg(satis.recNo())
                                     .arg(s.id.asInteger())
                                     .arg(s.owner.asString(), s.stock.asString()));
            const QDate saleDay = s.sTar.asDate();
            // Both ends of the range count as inside.
            if (filter.dateRange && (saleDay < filter.from || saleDay > filter.to))
                continue;
            // Whatever else stops the run (an amount out of range, the database refusing a row)
            // is told together with the sale it stopped at.
            try {
                // Sale amount with commission less purchase amount without it; for example, 1500 -
                // 1000 gives 500.
                const Money gain = s.sWith.asMoney() - s.aWithout.asMoney();
                const SaleResult r = saleResult(s.sWith.asMoney(), s.aWithout.asMoney(), s.stopaj.asFloat());
                bool write = false;
                Money tax, net;
                switch (kind) {
                case AnalysisKind::Profit:
                    // N > 0 exactly when the gain is positive and the rate below 100; the rule is
                    // decided on those two, since G - G * 100 * 0.01 in floating point can come
                    // out a hair above zero.
                    write = r.positive && s.stopaj.asFloat() < 100;
                    tax = Money::fromDouble(r.tax);
                    net = Money::fromDouble(r.net);
                    break;
                // Keeps every sale saleResult does not mark positive, with the raw gain as net and
                // tax left default-constructed; for example, 800 - 1000 writes net -200.
                case AnalysisKind::Loss:
                    write = !r.positive;
                    net = gain;
                    break;
                // Every filtered sale is written: positive ones as in Profit, the others as in
                // Loss.
                case AnalysisKind::All:
                    write = true;
                    if (r.positive) {
                        tax = Money::fromDouble(r.tax);
                        net = Money::fromDouble(r.net);
                    } else {
                        net = gain;
                    }
                    break;
                }
                if (!write)
                    continue;

                analiz.append();
                // Copied as stored: an empty value stays empty.
                for (const auto &[to, from] : {std::pair{&a.id, &s.id}, {&a.owner, &s.owner}, {&a.stock, &s.stock}, {&a.aTar, &s.aTar},
                                               {&a.sTar, &s.sTar}, {&a.aPrice, &s.aPrice}, {&a.sPrice, &s.sPrice}, {&a.aKind, &s.aKind},
                                               {&a.sKind, &s.sKind}, {&a.aRate, &s.aRate}, {&a.sRate, &s.sRate}, {&a.aLots, &s.aLots},
                                               {&a.sLots, &s.sLots}, {&a.aWithout, &s.aWithout}, {&a.aWith, &s.aWith},
                                               {&a.sWithout, &s.sWithout}, {&a.sWith, &s.sWith}, {&a.stopaj, &s.stopaj}})
                    to->assign(*from);
                // tax is assigned only for positive gains; otherwise its default value is stored.
                taxOut.setMoney(tax);
                netOut.setMoney(net);
                analiz.post();
                // The totals add the values read back from the written fields, so they sum what
                // the analysis rows hold.
                result.taxTotal += taxOut.asMoney();
                result.netTotal += netOut.asMoney();
                ++result.rowsWritten;
            } catch (const DataError &e) {
                throw DataError(QStringLiteral("Analiz durduruldu: %1: %2").arg(saleRow(), e.message()));
            } catch (const ValueError &e) {
                throw ValueError(QStringLiteral("Analiz durduruldu: %1: %2").arg(saleRow(), e.message()));
            }
        }
        // The last batch reaches the database here, so a failure cannot be tied to one sale and is
        // reported without one.
        try {
            analiz.endBulkAppend();
        } catch (const DataError &e) {
            throw DataError(QStringLiteral("Analiz durduruldu: %1").arg(e.message()));
        }
        scope->commit();
    } catch (...) {
        analiz.enableControls();
        satis.enableControls();
        throw;
    }
    analiz.enableControls();
    satis.enableControls();
    // The analysis cursor's record number after the last post, reported as the current row.
    result.currentRow = analiz.recNo();
    return result;
}
