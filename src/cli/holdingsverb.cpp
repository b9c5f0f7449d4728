/*
 * Implements two command-line verbs over the books database. holdingsVerb parses its flags into
 * HoldingsOptions, opens Books on the chosen database and asks holdingsOn for the rows and totals
 * on one date. It writes them either as CSV through CsvWriter or as an aligned text table followed
 * by a totals block, and both writers go through writeOutput. pricesVerb accepts only the import
 * subcommand and checks for a closing-price table, adding it only when --add-table is given. It
 * then runs importPriceFile and reports either the refused lines on stderr with exit 1, or the
 * counts of stored prices with exit 0. Bad arguments throw UsageError carrying the usage line.
 */
#include "cli/verbs.h"

#include "cli/cli.h"
#include "cli/output.h"

#include "base/databasesetting.h"
#include "books/books.h"
#include "books/holdings.h"
#include "books/prices.h"
#include "values/celltext.h"
#include "values/csvcells.h"
#include "store/database.h"
#include "store/errors.h"
#include "values/numberformat.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Never returns: it appends the holdings usage line to the reason and throws, so a call can end
// any branch of the parser.
[[noreturn]] void holdingsUsage(const QString &why)
{
    throw UsageError(why + QCoreApplication::translate("Cli", "\nKullanım: Velmor holdings [--owner METIN] [--date YYYY-AA-GG] [--csv] [--database VERITABANI]"));
}

// Same as holdingsUsage, with the usage line of prices import.
[[noreturn]] void pricesUsage(const QString &why)
{
    throw UsageError(why + QCoreApplication::translate("Cli", "\nKullanım: Velmor prices import DOSYA.csv [--add-table] [--database VERITABANI]"));
}

// Defaults are an empty owner, today's date and table output rather than CSV.
struct HoldingsOptions
{
    QString owner;
    QDate date = QDate::currentDate();
    bool csv = false;
};

HoldingsOptions parseHoldings(const QStringList &args)
{
    HoldingsOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes the argument after the flag and advances i past it, so the loop does not read it
        // again. A flag at the end of the list throws usage instead; for example, --date
        // 2024-03-05 leaves i on the date's index.
        const auto value = [&] {
            if (i + 1 >= args.size())
                holdingsUsage(QCoreApplication::translate("Cli", "%1 için değer eksik.").arg(a));
            return args[++i];
        };
        if (a == QLatin1StringView("--owner")) {
            o.owner = value();
        } else if (a == QLatin1StringView("--date")) {
            const QString text = value();
            // Only the ISO form is accepted: 05.03.2024 gives an invalid date and a usage error.
            o.date = QDate::fromString(text, Qt::ISODate);
            if (!o.date.isValid())
                holdingsUsage(QCoreApplication::translate("Cli", "Tarih okunamadı: \"%1\" (beklenen biçim YYYY-AA-GG).").arg(text));
        } else if (a == QLatin1StringView("--csv")) {
            o.csv = true;
        } else {
            // Anything else is refused: a leading dash marks an unknown option, and any other word
            // is a stray positional argument.
            holdingsUsage(a.startsWith(u'-') ? QCoreApplication::translate("Cli", "Bilinmeyen seçenek: %1").arg(a)
                                             : QCoreApplication::translate("Cli", "Fazla argüman: %1").arg(a));
        }
    }
    return o;
}

void writeCsv(const Holdings &h)
{
    std::string out;
    CsvWriter sheet(out, CsvWriter::LineEnd::Lf);
    // Twelve header columns. Every data row and the totals row below also write exactly twelve
    // cells, so the columns stay aligned.
    for (const char *name : {"hisse_sahibi", "hisse_adi", "lot", "maliyet", "ortalama_maliyet", "fiyat", "fiyat_tarihi", "deger",
                             "sonuc", "sonuc_yuzde", "pay_yuzde", "fiyat_eski"})
        sheet.encoded(name);
    sheet.endRow();
    for (const Holding &r : h.rows) {
        sheet.text(r.owner);
        sheet.text(r.stock);
        sheet.integer(r.lots.toInt());
        sheet.decimal(r.cost);
        sheet.decimal(r.averageCost);
        if (r.price) {
            sheet.decimal(*r.price);
            sheet.isoDate(storedate::fromDate(r.priceDate));
            sheet.decimal(r.value);
            sheet.decimal(r.result);
            sheet.decimal(r.resultPercent);
            sheet.decimal(r.sharePercent);
            // The stale flag is written as 1 or 0, so the column stays numeric.
            sheet.integer(r.stale ? 1 : 0);
        } else {
            // Without a price, the seven price-dependent cells (price through stale flag) are left
            // empty, keeping the row at twelve cells.
            for (int i = 0; i < 7; ++i)
                sheet.empty();
        }
        sheet.endRow();
    }
    const HoldingsTotals &t = h.totals;
    // In the totals row only cost (column four) and value, result and result percent (columns
    // eight to ten) are filled; the other cells are empty.
    sheet.encoded("TOPLAM");
    sheet.empty();
    sheet.empty();
    sheet.decimal(t.cost);
    for (int i = 0; i < 3; ++i)
        sheet.empty();
    sheet.decimal(t.value);
    sheet.decimal(t.result);
    sheet.decimal(t.resultPercent);
    sheet.empty();
    sheet.empty();
    sheet.endRow();
    writeOutput(out);
}

void writeTable(const Holdings &h)
{
    // Decimal and group separators are taken from the locale that programLocale picks.
    const QLocale locale = programLocale(QLocale());
    const NumberSeparators seps = NumberSeparators::fromLocale(locale);
    const auto amount = [&](Money m) { return formatMoney(m, Patterns::HoldingsFigure, seps); };
    const auto percent = [&](Money m) { return formatMoney(m, Patterns::HoldingsFigure, seps); };

    const QStringList headings = {
        QCoreApplication::translate("Cli", "Hisse Sahibi"), QCoreApplication::translate("Cli", "Hisse"),
        QCoreApplication::translate("Cli", "Lot"), QCoreApplication::translate("Cli", "Maliyet"),
        QCoreApplication::translate("Cli", "Ort. Maliyet"), QCoreApplication::translate("Cli", "Fiyat"),
        QCoreApplication::translate("Cli", "Fiyat Tarihi"), QCoreApplication::translate("Cli", "Değer"),
        QCoreApplication::translate("Cli", "Sonuç"), QCoreApplication::translate("Cli", "Sonuç %"),
        QCoreApplication::translate("Cli", "Pay %")};
    const int columns = int(headings.size());
    std::vector<QStringList> rows;
    rows.push_back(headings);
    for (const Holding &r : h.rows) {
        // The five leading cells are always present, and a priced row adds six more, matching the
        // eleven headings.
        QStringList cells = {r.owner, r.stock, formatLots(r.lots.toInt()), amount(r.cost), amount(r.averageCost)};
        if (r.price) {
            // A stale price is marked with an asterisk after its date; the note under the totals
            // explains it.
            cells << amount(*r.price) << formatDate(r.priceDate, locale) + (r.stale ? QStringLiteral(" *") : QString())
                  << amount(r.value) << amount(r.result) << percent(r.resultPercent) << percent(r.sharePercent);
        } else {
            // An unpriced row shows a placeholder in the price column and leaves the other five
            // blank, so every row has eleven cells for the width pass.
            cells << QCoreApplication::translate("Cli", "fiyat yok") << QString() << QString() << QString() << QString() << QString();
        }
        rows.push_back(cells);
    }
    // Each column's width is its longest cell, headings included, which works because every row
    // has exactly `columns` cells.
    std::vector<int> widths(size_t(columns), 0);
    for (const QStringList &r : rows)
        for (int i = 0; i < columns; ++i)
            widths[size_t(i)] = std::max(widths[size_t(i)], int(r[i].size()));
    // Owner, stock and the price date left-aligned, numbers right-aligned, two blanks between.
    const auto leftAligned = [](int i) { return i <= 1 || i == 6; };
    QString text;
    for (const QStringList &r : rows) {
        QString line;
        for (int i = 0; i < columns; ++i) {
            if (i)
                line += QStringLiteral("  ");
            line += leftAligned(i) ? r[i].leftJustified(widths[size_t(i)]) : r[i].rightJustified(widths[size_t(i)]);
        }
        // Padding of the last column, and of blank trailing cells, is trimmed so that no line ends
        // in spaces.
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    }
    const HoldingsTotals &t = h.totals;
    // Totals use a different pattern from the per-row figures.
    const auto total = [&](Money m) { return formatMoney(m, Patterns::BalanceTL, seps); };
    text += u'\n';
    text += QCoreApplication::translate("Cli", "Değerleme tarihi: %1").arg(formatDate(h.date, locale)) + u'\n';
    text += QCoreApplication::translate("Cli", "Toplam maliyet: %1").arg(total(t.cost)) + u'\n';
    text += QCoreApplication::translate("Cli", "Piyasa değeri: %1").arg(total(t.value)) + u'\n';
    // Turkish writes the percent sign before the number, and a minus before both.
    const QString resultPercent = (t.resultPercent < Money() ? QStringLiteral("-") : QString())
        + QCoreApplication::translate("Cli", "%%1").arg(percent(t.resultPercent < Money() ? -t.resultPercent : t.resultPercent));
    // A negative percent such as -4 becomes a minus, then the percent sign, then the formatted 4;
    // only the magnitude goes through percent.
    text += QCoreApplication::translate("Cli", "Gerçekleşmemiş sonuç: %1 (%2)").arg(total(t.result), resultPercent) + u'\n';
    // %n picks the plural form and counts the rows that have no price.
    if (t.withoutPrice > 0)
        text += QCoreApplication::translate("Cli", "%n satırın fiyatı yok; değer toplamlarına katılmadı.", nullptr, t.withoutPrice) + u'\n';
    // %n counts the stale rows and picks the plural; %1 is then filled with stalePriceDays.
    if (t.stale > 0)
        text += QCoreApplication::translate("Cli", "%n satırın fiyatı %1 günden eski (*).", nullptr, t.stale).arg(stalePriceDays) + u'\n';
    writeOutput(text);
}

} // namespace

int holdingsVerb(const QStringList &args, const QString &database)
{
    // Arguments are parsed before the database is opened, so a usage error stops the verb without
    // touching the database.
    const HoldingsOptions o = parseHoldings(args);
    Books books(DatabaseSetting(database).text());
    const Holdings h = holdingsOn(books, o.owner, o.date);
    if (o.csv)
        writeCsv(h);
    else
        writeTable(h);
    return 0;
}

int pricesVerb(const QStringList &args, const QString &database)
{
    QStringList rest = args;
    // The first argument must be import; an empty list and any other word give different usage
    // reasons.
    if (rest.isEmpty() || rest.first() != QLatin1StringView("import"))
        pricesUsage(rest.isEmpty() ? QCoreApplication::translate("Cli", "Alt komut eksik.")
                                   : QCoreApplication::translate("Cli", "Bilinmeyen alt komut: %1").arg(rest.first()));
    rest.removeFirst();
    // Every copy of --add-table is removed, so repeating it is harmless. For example, import a.csv
    // --add-table leaves rest as just a.csv.
    const bool addTable = rest.removeAll(QStringLiteral("--add-table")) > 0;
    // Any dash argument still left is an unknown option.
    for (const QString &a : rest)
        if (a.startsWith(u'-'))
            pricesUsage(QCoreApplication::translate("Cli", "Bilinmeyen seçenek: %1").arg(a));
    // Exactly one file name must remain; with two or more, the second is named as the extra
    // argument.
    if (rest.size() != 1)
        pricesUsage(rest.isEmpty() ? QCoreApplication::translate("Cli", "Fiyat dosyası eksik.")
                                   : QCoreApplication::translate("Cli", "Fazla argüman: %1").arg(rest[1]));

    Books books(DatabaseSetting(database).text());
    // Without a price table and without --add-table, the verb stops with exit 1 before the file is
    // read.
    if (!hasPriceTable(books) && !addTable) {
        writeError(QCoreApplication::translate("Cli", "Velmor: %1 veritabanında kapanış fiyatları tablosu yok. Eklemek için komutu --add-table ile "
                                                      "yeniden çalıştırın; defterin tabloları değişmez.")
                       .arg(books.portfolio().database().displayName())
                   + u'\n');
        return 1;
    }
    // The table is added only with the prices of a file read whole.
    const PriceImport result = importPriceFile(books, rest.first(), addTable);
    // Any refused line makes the whole import end with exit 1.
    if (result.refusedLines > 0) {
        QString said;
        for (const QString &e : result.errors)
            said += e + u'\n';
        // errors may hold fewer messages than there are refused lines, and the rest are only
        // counted: 25 refused lines with 10 messages adds a line for 15 more.
        if (result.refusedLines > result.errors.size())
            said += QCoreApplication::translate("Cli", "... ve %n satır daha", nullptr, result.refusedLines - int(result.errors.size())) + u'\n';
        // The expected line form is printed after the listed errors.
        said += priceLineForm() + u'\n';
        said += QCoreApplication::translate("Cli", "Velmor: %1 dosyasında %n satır okunamadı; hiçbir fiyat kaydedilmedi.", nullptr, result.refusedLines)
                    .arg(rest.first())
                + u'\n';
        writeError(said);
        return 1;
    }
    QString out;
    // tableAdded reports whether this run created the table.
    if (result.tableAdded)
        out += QCoreApplication::translate("Cli", "Kapanış fiyatları tablosu eklendi.") + u'\n';
    // %n in the first part takes result.lines; the second part gives the added, replaced and
    // unchanged counts.
    out += QCoreApplication::translate("Cli", "%n fiyat okundu: ", nullptr, result.lines)
           + QCoreApplication::translate("Cli", "%1 eklendi, %2 değiştirildi, %3 zaten kayıtlıydı.")
                 .arg(result.stored.added)
                 .arg(result.stored.replaced)
                 .arg(result.stored.unchanged)
           + u'\n';
    writeOutput(out);
    return 0;
}
