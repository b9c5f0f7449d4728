#include "books/analysisrun.h"

#include "books/amounts.h"
#include "books/books.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/portfolio.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// The columns a sale and its analysis row have in common, through the table's handles.
struct Columns
{
    template <class Handles>
    Columns(TableCursor &c, const Handles &k)
        : id(c.field(k.id)), owner(c.field(k.hisse_sahibi)), stock(c.field(k.hisse_adi)), aTar(c.field(k.a_tar)),
          sTar(c.field(k.s_tar)), aPrice(c.field(k.a_deger_fiyat)), sPrice(c.field(k.s_deger_fiyat)),
          aKind(c.field(k.a_komadi)), sKind(c.field(k.s_komadi)), aRate(c.field(k.a_komisyon)), sRate(c.field(k.s_komisyon)),
          aLots(c.field(k.a_lot_adet)), sLots(c.field(k.s_lot_adet)), aWithout(c.field(k.a_komsuz_tutar)),
          aWith(c.field(k.a_komlu_tutar)), sWithout(c.field(k.s_komsuz_tutar)), sWith(c.field(k.s_komlu_tutar)),
          stopaj(c.field(k.stopaj))
    {
    }
    Field id, owner, stock, aTar, sTar, aPrice, sPrice, aKind, sKind, aRate, sRate, aLots, sLots, aWithout, aWith, sWithout,
        sWith, stopaj;
};

} // namespace

std::optional<AnalysedSale> analyseSale(AnalysisKind kind, Money saleAmount, Money purchaseAmount, double rate)
{
    const Money gain = saleAmount - purchaseAmount;
    const SaleResult r = saleResult(saleAmount, purchaseAmount, rate);
    switch (kind) {
    case AnalysisKind::Profit:
        // N > 0 exactly when the gain is positive and the rate below 100; the rule is decided on
        // those two, since G - G * 100 * 0.01 in floating point can come out a hair above zero.
        if (!(r.positive && rate < 100))
            return std::nullopt;
        return AnalysedSale{Money::fromDouble(r.tax), Money::fromDouble(r.net)};
    case AnalysisKind::Loss:
        if (r.positive)
            return std::nullopt;
        return AnalysedSale{{}, gain};
    case AnalysisKind::All:
        if (r.positive)
            return AnalysedSale{Money::fromDouble(r.tax), Money::fromDouble(r.net)};
        return AnalysedSale{{}, gain};
    }
    return std::nullopt;
}

QString lowerAsciiLetters(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

AnalysisResult runAnalysis(Books &books, AnalysisKind kind, const AnalysisFilter &filter, const AnalysisProgress &progress)
{
    Portfolio &p = books.portfolio();
    TableCursor &satis = p.SatisDB1();
    TableCursor &analiz = p.AnalizDB1();
    const QString owner = lowerAsciiLetters(filter.owner);
    const QString stock = lowerAsciiLetters(filter.stock);
    AnalysisResult result;

    auto scope = p.transaction();
    // The run replaces the whole table: no other run or program may write it meanwhile.
    p.database().lockTableForRewrite(QLatin1StringView(analiz.table().name));
    analiz.removeAll();
    if (progress.setMaximum)
        progress.setMaximum(satis.recordCount());
    // Neither the sales ledger nor the view redraws row by row; both catch up once at the end.
    satis.disableControls();
    analiz.disableControls();
    // The rows go to the database a batch at a time; the run is one transaction either way.
    analiz.beginBulkAppend(satis.recordCount());
    const Columns s(satis, cols::satis);
    const Columns a(analiz, cols::analiz);
    std::vector<std::pair<int, int>> copied;
    for (const auto &[to, from] : {std::pair{&a.id, &s.id}, {&a.owner, &s.owner}, {&a.stock, &s.stock}, {&a.aTar, &s.aTar},
                                   {&a.sTar, &s.sTar}, {&a.aPrice, &s.aPrice}, {&a.sPrice, &s.sPrice}, {&a.aKind, &s.aKind},
                                   {&a.sKind, &s.sKind}, {&a.aRate, &s.aRate}, {&a.sRate, &s.sRate}, {&a.aLots, &s.aLots},
                                   {&a.sLots, &s.sLots}, {&a.aWithout, &s.aWithout}, {&a.aWith, &s.aWith},
                                   {&a.sWithout, &s.sWithout}, {&a.sWith, &s.sWith}, {&a.stopaj, &s.stopaj}})
        copied.emplace_back(to->index(), from->index());
    Field taxOut = analiz.field(cols::analiz.stopaj_tutar);
    Field netOut = analiz.field(cols::analiz.net_tutar);
    try {
        const auto saleRow = [&] {
            return QCoreApplication::translate("AnalysisRun", "%1. satış kaydı (no %2, %3 %4)")
                .arg(satis.recNo())
                .arg(s.id.asInteger())
                .arg(s.owner.asString(), s.stock.asString());
        };
        // Rows reach the database a batch at a time: the row it refused may be an earlier one
        // than the sale at hand. Its own columns and the sale's row number tell which.
        std::vector<int> saleRecNoOfRow;
        const auto refusedRow = [&] {
            const int row = analiz.failedBulkRow();
            if (row < 0 || size_t(row) >= saleRecNoOfRow.size())
                return saleRow();
            const int idColumn = cols::analiz.id.index;
            return QCoreApplication::translate("AnalysisRun", "%1. satış kaydı (no %2, %3 %4)")
                .arg(saleRecNoOfRow[size_t(row)])
                .arg(analiz.storedInt(row, idColumn))
                .arg(analiz.storedText(row, cols::analiz.hisse_sahibi.index), analiz.storedText(row, cols::analiz.hisse_adi.index));
        };
        for (satis.first(); !satis.eof(); satis.next()) {
            if (progress.setPosition)
                progress.setPosition(satis.recNo());
            if (!prefixMatches(s.owner.asString(), owner) || !prefixMatches(s.stock.asString(), stock))
                continue;
            // The sale date is needed for every sale that gets this far, also without a range.
            if (s.sTar.isNull())
                throw ValueError(QCoreApplication::translate("AnalysisRun", "Analiz durduruldu: %1. satış kaydının (no %2, %3 %4) satış tarihi boş.")
                                     .arg(satis.recNo())
                                     .arg(s.id.asInteger())
                                     .arg(s.owner.asString(), s.stock.asString()));
            const QDate saleDay = s.sTar.asDate();
            if (filter.dateRange && (saleDay < filter.from || saleDay > filter.to))
                continue;
            // Whatever else stops the run (an amount out of range, the database refusing a row)
            // is told together with the sale it stopped at.
            try {
                const std::optional<AnalysedSale> analysed = analyseSale(kind, s.sWith.asMoney(), s.aWithout.asMoney(), s.stopaj.asFloat());
                if (!analysed)
                    continue;
                const Money tax = analysed->tax;
                const Money net = analysed->net;

                analiz.append();
                // An empty value of the sale is copied as zero (numbers, dates) or as empty text.
                analiz.assignFrom(satis, copied, true);
                taxOut.setMoney(tax);
                netOut.setMoney(net);
                saleRecNoOfRow.push_back(satis.recNo());
                analiz.post();
                // What was written, to the last digit: the totals are the columns' sums.
                result.taxTotal += tax;
                result.netTotal += net;
                ++result.rowsWritten;
            } catch (const DataError &e) {
                throw DataError(QCoreApplication::translate("AnalysisRun", "Analiz durduruldu: %1: %2").arg(refusedRow(), e.message()));
            } catch (const ValueError &e) {
                throw ValueError(QCoreApplication::translate("AnalysisRun", "Analiz durduruldu: %1: %2").arg(saleRow(), e.message()));
            }
        }
        try {
            analiz.endBulkAppend();
        } catch (const DataError &e) {
            if (analiz.failedBulkRow() >= 0)
                throw DataError(QCoreApplication::translate("AnalysisRun", "Analiz durduruldu: %1: %2").arg(refusedRow(), e.message()));
            throw DataError(QCoreApplication::translate("AnalysisRun", "Analiz durduruldu: %1").arg(e.message()));
        }
        scope->commit();
    } catch (...) {
        analiz.enableControls();
        satis.enableControls();
        throw;
    }
    analiz.enableControls();
    satis.enableControls();
    result.currentRow = analiz.recNo();
    return result;
}

// The filter is already lower-cased; a value shorter than the filter never matches.
bool prefixMatches(const QString &value, const QString &lowerFilter)
{
    if (lowerFilter.size() > value.size())
        return false;
    for (qsizetype i = 0; i < lowerFilter.size(); ++i) {
        char16_t c = value[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (c != lowerFilter[i].unicode())
            return false;
    }
    return true;
}
