/*
 * Implements two headless verbs. "events" records bonus issues, splits and cash dividends, lists
 * and undoes recorded events, and shows or sets the default dividend withholding. "summary" prints
 * a year's figures per owner and stock, either as an aligned text table or as CSV. Each verb
 * parses its own arguments and throws UsageError with that verb's usage appended when they do not
 * fit. Output is built with local formatters in the program's separators and locale, laid out by
 * aligned() and written through writeOutput. Apart from list, every events subcommand runs only
 * after tablesReady has found or added the event tables.
 */
#include "cli/verbs.h"

#include "cli/cli.h"
#include "cli/output.h"

#include "base/databasesetting.h"
#include "books/books.h"
#include "books/events.h"
#include "books/ledger.h"
#include "books/summary.h"
#include "values/celltext.h"
#include "values/csvcells.h"
#include "store/database.h"
#include "store/errors.h"
#include "values/numberformat.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// The usage is only marked for translation here. It is translated under the same "Cli" context at
// the moment of throwing, so it appears in the language that is current then.
const char *eventsUsageText = QT_TRANSLATE_NOOP("Cli",
                                                "Kullanım:\n"
                                                "  Velmor events bonus HISSE --date YYYY-AA-GG --percent YUZDE\n"
                                                "  Velmor events split HISSE --date YYYY-AA-GG --ratio YENI:ESKI\n"
                                                "  Velmor events dividend HISSE --date YYYY-AA-GG --per-lot TUTAR [--withholding YUZDE]\n"
                                                "  Velmor events list [--stock HISSE]\n"
                                                "  Velmor events undo NO\n"
                                                "  Velmor events withholding [YUZDE]\n"
                                                "  her biri [--add-table] [--database VERITABANI] ile");

[[noreturn]] void eventsUsage(const QString &why)
{
    // Always throws: the reason first, then a line break, then the whole events usage.
    throw UsageError(why + u'\n' + QCoreApplication::translate("Cli", eventsUsageText));
}

[[noreturn]] void summaryUsage(const QString &why)
{
    // The translated usage string begins with its own line break, so it can follow the reason
    // directly.
    throw UsageError(why + QCoreApplication::translate("Cli", "\nKullanım: Velmor summary --year YYYY [--owner METIN] [--csv] [--database VERITABANI]"));
}

void write(const QString &text)
{
    writeOutput(text);
}

QLocale shownLocale()
{
    // Dates in output and in --date are shown and read in the program's locale, derived from the
    // default locale.
    return programLocale(QLocale());
}

// Amounts with a zero before the decimal separator: the summary and the events have many zeros.
QString amount(Money m)
{
    // The pattern groups thousands and always keeps two decimals, so half a unit prints as 0.50
    // with the program's separators.
    return formatMoney(m, u"#,##0.00", programSeparators());
}

QString price(Money m)
{
    return formatLotPrice(m, programSeparators());
}

QString total(Money m)
{
    // Used only for the dividend's net amount and the account balance printed after a dividend is
    // recorded.
    return formatMoney(m, Patterns::BalanceTL, programSeparators());
}

QString lots(Money m)
{
    // Lot counts print as the integer from toInt. Fractional lots appear separately in the
    // fraction column, through plain().
    return formatLots(m.toInt());
}

QString plain(Money m)
{
    return formatMoneyPlain(m, programSeparators());
}

QString day(QDate d)
{
    return formatDate(d, shownLocale());
}

// Rows of cells in columns as wide as their texts, two blanks between; the columns named left
// aligned, the rest (numbers) right aligned.
QString aligned(const std::vector<QStringList> &rows, const std::set<int> &left)
{
    // First pass: each column is as wide as its longest cell. Rows may differ in length, so the
    // widths grow to fit the longest row.
    std::vector<int> widths;
    for (const QStringList &r : rows)
        for (int i = 0; i < r.size(); ++i) {
            if (size_t(i) >= widths.size())
                widths.resize(size_t(i) + 1, 0);
            widths[size_t(i)] = std::max(widths[size_t(i)], int(r[i].size()));
        }
    QString text;
    for (const QStringList &r : rows) {
        QString line;
        // Example: widths {5, 3}, left = {0} and the row {"ab", "7"} give "ab   " + two blanks + "
        // 7".
        for (int i = 0; i < r.size(); ++i) {
            if (i)
                line += QStringLiteral("  ");
            line += left.contains(i) ? r[i].leftJustified(widths[size_t(i)]) : r[i].rightJustified(widths[size_t(i)]);
        }
        // Strips the padding that a left-aligned last column or empty trailing cells would leave
        // at the end of the line.
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    }
    return text;
}

QString eventText(const CapitalEvent &e)
{
    QString text;
    // A dividend changes no purchase. It gets a table per owner (lots, gross, withholding, net)
    // and a total row built from the event's own sums.
    if (e.kind == CapitalEventKind::Dividend) {
        std::vector<QStringList> rows{{QCoreApplication::translate("Cli", "Hisse Sahibi"), QCoreApplication::translate("Cli", "Lot"), QCoreApplication::translate("Cli", "Brüt"), QCoreApplication::translate("Cli", "Stopaj"), QCoreApplication::translate("Cli", "Net")}};
        for (const OwnerDividend &d : e.owners)
            rows.push_back({d.owner, lots(d.lots), amount(d.gross), amount(d.tax), amount(d.net)});
        rows.push_back({QCoreApplication::translate("Cli", "TOPLAM"), lots(e.lotsBefore), amount(e.gross), amount(e.tax), amount(e.net)});
        text += aligned(rows, {0});
        return text;
    }
    std::vector<QStringList> rows{{QCoreApplication::translate("Cli", "Hisse Sahibi"), QCoreApplication::translate("Cli", "Alış No"), QCoreApplication::translate("Cli", "Alış Tarihi"), QCoreApplication::translate("Cli", "Lot Önce"), QCoreApplication::translate("Cli", "Fiyat Önce"), QCoreApplication::translate("Cli", "Lot Sonra"),
                                   QCoreApplication::translate("Cli", "Fiyat Sonra"), QCoreApplication::translate("Cli", "Kesir")}};
    // A purchase that the event added shows the id it was split from, or its own id when splitFrom
    // is zero. It has no values from before the event, so those cells stay empty.
    for (const PurchaseChange &c : e.purchases)
        rows.push_back({c.owner, c.added ? QCoreApplication::translate("Cli", "yeni (%1)").arg(c.splitFrom ? c.splitFrom : c.purchaseId) : QString::number(c.purchaseId),
                        day(c.bought), c.added ? QString() : lots(c.lotsBefore), c.added ? QString() : price(c.priceBefore),
                        lots(c.lotsAfter), price(c.priceAfter), c.fraction.isZero() ? QString() : plain(c.fraction)});
    rows.push_back({QCoreApplication::translate("Cli", "TOPLAM"), QString(), QString(), lots(e.lotsBefore), QString(), lots(e.lotsAfter), QString(),
                    e.fraction.isZero() ? QString() : plain(e.fraction)});
    text += aligned(rows, {0, 1, 2});
    // When whole lots could not be handed out, the undistributed remainder is named beneath the
    // table.
    if (!e.fraction.isZero())
        text += QCoreApplication::translate("Cli", "%1 lot tam olmadığı için verilmedi (alış başına Kesir sütununda).").arg(plain(e.fraction)) + u'\n';
    // The note about purchases split into two records is written once, however many added
    // purchases the event has.
    for (const PurchaseChange &c : e.purchases)
        if (c.added) {
            text += QCoreApplication::translate("Cli", "Maliyeti kuruşu kuruşuna korumak için bazı alışlar, fiyatları son basamakta ayrılan iki kayda bölündü.") + u'\n';
            break;
        }
    return text;
}

QString heading(const CapitalEvent &e)
{
    // An event whose id is zero gets no number part. trimmed() then removes the blank that the
    // empty first argument leaves at the start.
    return QCoreApplication::translate("Cli", "%1 %2 %3, %4").arg(e.id ? QCoreApplication::translate("Cli", "no %1:").arg(e.id) : QString(), day(e.date), e.stock,
                                  capitalEventKindName(e.kind) + u' ' + capitalEventTerms(e)).trimmed();
}

// Raw option values collected after the subcommand. Only the date is parsed at once; the others
// stay text until the chosen subcommand parses the ones it needs. positional holds the non-option
// words in order.
struct EventOptions
{
    QString stock;
    QDate date;
    QString percent, ratio, perLot, withholding;
    bool addTable = false;
    QStringList positional;
};

EventOptions parseEventOptions(const QStringList &args)
{
    EventOptions o;
    // Options may come in any order, mixed with positional words. Repeating an option overwrites
    // its earlier value.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const auto value = [&] {
            // A following word that begins with "--" counts as a missing value. So "--date
            // --percent 5" reports the date as missing instead of reading "--percent" as a date.
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1StringView("--")))
                eventsUsage(QCoreApplication::translate("Cli", "%1 için değer eksik.").arg(a));
            // The pre-increment consumes the value, so the loop does not treat it as an argument
            // of its own.
            return args[++i];
        };
        if (a == QLatin1StringView("--date")) {
            const QString text = value();
            o.date = parseDate(text, shownLocale());
            if (!o.date.isValid())
                eventsUsage(QCoreApplication::translate("Cli", "Tarih okunamadı: \"%1\" (beklenen biçim YYYY-AA-GG).").arg(text));
        } else if (a == QLatin1StringView("--percent")) {
            o.percent = value();
        } else if (a == QLatin1StringView("--ratio")) {
            o.ratio = value();
        } else if (a == QLatin1StringView("--per-lot")) {
            o.perLot = value();
        } else if (a == QLatin1StringView("--withholding")) {
            o.withholding = value();
        } else if (a == QLatin1StringView("--stock")) {
            o.stock = value();
        } else if (a == QLatin1StringView("--add-table")) {
            o.addTable = true;
        } else if (a.startsWith(QLatin1StringView("--"))) {
            eventsUsage(QCoreApplication::translate("Cli", "Bilinmeyen seçenek: %1").arg(a));
        } else {
            o.positional << a;
        }
    }
    return o;
}

void requireOption(const QString &value, const char *name)
{
    // An option given with an empty value is reported as missing, the same as an absent one.
    if (value.isEmpty())
        eventsUsage(QCoreApplication::translate("Cli", "%1 eksik.").arg(QLatin1StringView(name)));
}

// The tables are there, or added with --add-table, or the verb stops with exit code 1.
bool tablesReady(Books &books, bool addTable)
{
    // Adding the tables requires an explicit --add-table. Without it the verb prints why to stderr
    // and the caller returns exit code 1.
    if (hasCapitalEventTables(books))
        return true;
    if (!addTable) {
        writeError(QCoreApplication::translate("Cli", "Velmor: %1 veritabanında sermaye hareketleri tablosu yok. Eklemek için komutu --add-table ile yeniden "
                                                      "çalıştırın; defterin tabloları değişmez.")
                       .arg(books.portfolio().database().displayName())
                   + u'\n');
        return false;
    }
    addCapitalEventTables(books);
    write(QCoreApplication::translate("Cli", "Sermaye hareketleri tablosu eklendi.") + u'\n');
    return true;
}

} // namespace

int eventsVerb(const QStringList &args, const QString &database)
{
    // Every check on the subcommand name and on positional word counts runs before the database is
    // opened, so a usage error never opens it.
    if (args.isEmpty())
        eventsUsage(QCoreApplication::translate("Cli", "Alt komut eksik."));
    const QString sub = args.first();
    const EventOptions o = parseEventOptions(args.mid(1));
    const bool needsStock = sub == QLatin1StringView("bonus") || sub == QLatin1StringView("split") || sub == QLatin1StringView("dividend");
    if (!needsStock && sub != QLatin1StringView("list") && sub != QLatin1StringView("undo") && sub != QLatin1StringView("withholding"))
        eventsUsage(QCoreApplication::translate("Cli", "Bilinmeyen alt komut: %1").arg(sub));
    // Expected positional words: one for bonus, split, dividend and undo, none for list, and for
    // withholding as many as were given (the check below caps that at one). Example: "list GARAN"
    // expects 0 and gets 1, so it is refused as an extra argument naming GARAN. A bare "undo"
    // expects 1 and gets 0, so the event number is reported missing.
    const qsizetype positional = needsStock || sub == QLatin1StringView("undo") ? 1 : sub == QLatin1StringView("withholding") ? o.positional.size() : 0;
    if (o.positional.size() != positional || o.positional.size() > 1)
        eventsUsage(o.positional.size() < positional ? QCoreApplication::translate("Cli", "%1 eksik.").arg(sub == QLatin1StringView("undo") ? QCoreApplication::translate("Cli", "Hareket numarası") : QCoreApplication::translate("Cli", "Hisse adı"))
                                                     : QCoreApplication::translate("Cli", "Fazla argüman: %1").arg(o.positional.value(int(positional))));
    if (needsStock)
        requireOption(o.date.isValid() ? QStringLiteral("x") : QString(), "--date");

    Books books(DatabaseSetting(database).text());
    // list reads events without checking for the tables and ends here. An empty stock filter lists
    // every stock.
    if (sub == QLatin1StringView("list")) {
        const std::vector<CapitalEvent> events = capitalEvents(books, o.stock.isEmpty() ? QString() : o.stock);
        if (events.empty()) {
            write(QCoreApplication::translate("Cli", "Kayıtlı sermaye hareketi yok.") + u'\n');
            return 0;
        }
        QString text;
        for (const CapitalEvent &e : events)
            text += heading(e) + u'\n' + eventText(e) + u'\n';
        write(text);
        return 0;
    }
    // Every subcommand from here on needs the event tables.
    if (!tablesReady(books, o.addTable))
        return 1;
    if (sub == QLatin1StringView("withholding")) {
        // A rate given as an argument is stored first. The stored rate is then read back and
        // printed in both cases, so "withholding" with no argument only shows the current setting.
        if (!o.positional.isEmpty()) {
            setDefaultDividendWithholding(books, parseEventAmount(o.positional.first(), QCoreApplication::translate("Cli", "Stopaj oranı")));
            write(QCoreApplication::translate("Cli", "Varsayılan temettü stopajı kaydedildi.") + u'\n');
        }
        const std::optional<Money> rate = defaultDividendWithholding(books);
        write(rate ? QCoreApplication::translate("Cli", "Varsayılan temettü stopajı: %%1").arg(plain(*rate)) + u'\n' : QCoreApplication::translate("Cli", "Varsayılan temettü stopajı tanımlı değil.") + u'\n');
        return 0;
    }
    // Only undo and the three recording subcommands reach this point, and all of them need the
    // portfolio open.
    books.portfolio().open();
    if (sub == QLatin1StringView("undo")) {
        bool ok = false;
        const qint64 id = o.positional.first().toLongLong(&ok);
        // The event number must read as a 64-bit integer; otherwise the verb stops with a usage
        // error.
        if (!ok)
            eventsUsage(QCoreApplication::translate("Cli", "Hareket numarası okunamadı: %1").arg(o.positional.first()));
        undoCapitalEvent(books, id);
        write(QCoreApplication::translate("Cli", "%1 numaralı sermaye hareketi geri alındı.").arg(id) + u'\n');
        return 0;
    }

    CapitalEvent e;
    const QString stock = o.positional.first();
    if (sub == QLatin1StringView("bonus")) {
        requireOption(o.percent, "--percent");
        e = recordBonus(books, {stock, o.date, parseEventAmount(o.percent, QCoreApplication::translate("Cli", "Bedelsiz oranı"))});
    } else if (sub == QLatin1StringView("split")) {
        requireOption(o.ratio, "--ratio");
        // Splits the NEW:OLD ratio text into its new and old lot counts.
        const auto [n, m] = parseSplitRatio(o.ratio);
        e = recordSplit(books, {stock, o.date, n, m});
    } else {
        requireOption(o.perLot, "--per-lot");
        // Without --withholding the dividend carries no rate of its own (nullopt).
        CashDividend d{stock, o.date, parseEventAmount(o.perLot, QCoreApplication::translate("Cli", "Lot başına temettü")), std::nullopt};
        if (!o.withholding.isEmpty())
            d.withholding = parseEventAmount(o.withholding, QCoreApplication::translate("Cli", "Stopaj oranı"));
        e = recordDividend(books, d);
    }
    QString text = QCoreApplication::translate("Cli", "Kaydedildi: %1").arg(heading(e)) + u'\n' + eventText(e);
    // Only a dividend moves cash. The message shows the net amount added and the balance read
    // after recording.
    if (e.kind == CapitalEventKind::Dividend)
        text += QCoreApplication::translate("Cli", "Net %1 hesaba eklendi; hesap durumu %2.").arg(total(e.net), total(balance(books))) + u'\n';
    write(text);
    return 0;
}

namespace {

// Writes one CSV row: a kind tag, owner, stock, sale count, lots sold and the eight money figures.
// Six empty cells follow for the lot-event columns, so the row fills all 19 header columns.
void csvFigures(CsvWriter &sheet, const char *kind, const QString &owner, const QString &stock, const SummaryFigures &f)
{
    sheet.encoded(kind);
    sheet.text(owner);
    sheet.text(stock);
    sheet.integer(f.sales);
    sheet.integer(f.lotsSold.toInt());
    for (const Money m : {f.saleAmount, f.cost, f.result, f.saleTax, f.saleNet, f.dividendGross, f.dividendTax, f.dividendNet})
        sheet.decimal(m);
    for (int i = 0; i < 6; ++i)
        sheet.empty();
    sheet.endRow();
}

QStringList figureCells(const QString &owner, const QString &stock, const SummaryFigures &f)
{
    // Gives the same twelve figures as figureCells' CSV counterpart, but as text for the aligned
    // table.
    return {owner, stock, QString::number(f.sales), lots(f.lotsSold), amount(f.saleAmount), amount(f.cost), amount(f.result),
            amount(f.saleTax), amount(f.saleNet), amount(f.dividendGross), amount(f.dividendTax), amount(f.dividendNet)};
}

} // namespace

int summaryVerb(const QStringList &args, const QString &database)
{
    int year = 0;
    QString owner;
    bool csv = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const auto value = [&] {
            // Unlike the events verb, this accepts a value that begins with dashes, so "--owner
            // --csv" sets the owner to "--csv".
            if (i + 1 >= args.size())
                summaryUsage(QCoreApplication::translate("Cli", "%1 için değer eksik.").arg(a));
            return args[++i];
        };
        if (a == QLatin1StringView("--year")) {
            const QString text = value();
            bool ok = false;
            year = text.toInt(&ok);
            // Accepts only years 1900 to 9999, so zero can never pass. A year still zero below
            // therefore means --year was not given.
            if (!ok || year < 1900 || year > 9999)
                summaryUsage(QCoreApplication::translate("Cli", "Yıl okunamadı: \"%1\" (beklenen biçim YYYY).").arg(text));
        } else if (a == QLatin1StringView("--owner")) {
            owner = value();
        } else if (a == QLatin1StringView("--csv")) {
            csv = true;
        } else {
            // Leftover words are refused. One starting with a dash is named as an unknown option,
            // any other as an extra argument.
            summaryUsage(a.startsWith(u'-') ? QCoreApplication::translate("Cli", "Bilinmeyen seçenek: %1").arg(a) : QCoreApplication::translate("Cli", "Fazla argüman: %1").arg(a));
        }
    }
    if (!year)
        summaryUsage(QCoreApplication::translate("Cli", "--year eksik."));

    Books books(DatabaseSetting(database).text());
    // The summary is computed once and then printed in whichever form was asked for.
    const YearSummary s = yearSummary(books, year, owner);
    if (csv) {
        std::string out;
        // The CSV is built in a byte string with LF line ends and written once, after all rows are
        // in.
        CsvWriter sheet(out, CsvWriter::LineEnd::Lf);
        for (const char *name : {"satir", "hisse_sahibi", "hisse_adi", "satis_adedi", "satilan_lot", "satis_tutari", "maliyet", "sonuc",
                                 "stopaj", "net", "temettu_brut", "temettu_stopaj", "temettu_net", "tarih", "yuzde", "oran", "lot_once",
                                 "lot_sonra", "kesir"})
            sheet.encoded(name);
        sheet.endRow();
        // Row order: per-stock rows, then per-owner totals, then the grand total, then the bonus
        // and split rows.
        for (const SummaryRow &r : s.rows)
            csvFigures(sheet, "hisse", r.owner, r.stock, r.figures);
        for (const SummaryOwner &o : s.owners)
            csvFigures(sheet, "sahip_toplam", o.owner, QString(), o.figures);
        csvFigures(sheet, "toplam", QString(), QString(), s.total);
        for (const SummaryLotEvent &l : s.lotEvents) {
            sheet.encoded(l.kind == CapitalEventKind::Bonus ? "bedelsiz" : "bolunme");
            sheet.text(l.owner);
            sheet.text(l.stock);
            // Ten empty cells skip the sale and dividend columns, from satis_adedi through
            // temettu_net.
            for (int i = 0; i < 10; ++i)
                sheet.empty();
            sheet.isoDate(storedate::fromDate(l.date));
            // A bonus fills the percent column and leaves the ratio empty. Any other lot event
            // leaves the percent empty and writes the ratio as new:old.
            if (l.kind == CapitalEventKind::Bonus) {
                sheet.decimal(l.percent);
                sheet.empty();
            } else {
                sheet.empty();
                sheet.text(QStringLiteral("%1:%2").arg(l.newLots).arg(l.oldLots));
            }
            sheet.integer(l.lotsBefore.toInt());
            sheet.integer(l.lotsAfter.toInt());
            sheet.decimal(l.fraction);
            sheet.endRow();
        }
        writeOutput(out);
        return 0;
    }

    std::vector<QStringList> rows{{QCoreApplication::translate("Cli", "Hisse Sahibi"), QCoreApplication::translate("Cli", "Hisse"), QCoreApplication::translate("Cli", "Satış"), QCoreApplication::translate("Cli", "Satılan Lot"), QCoreApplication::translate("Cli", "Satış Tutarı"), QCoreApplication::translate("Cli", "Maliyet"),
                                   QCoreApplication::translate("Cli", "Sonuç"), QCoreApplication::translate("Cli", "Stopaj"), QCoreApplication::translate("Cli", "Net"), QCoreApplication::translate("Cli", "Temettü Brüt"), QCoreApplication::translate("Cli", "Temettü Stopajı"), QCoreApplication::translate("Cli", "Temettü Net")}};
    // Each owner's stock rows are followed by that owner's total. A stock row is listed under the
    // owner whose name it matches exactly.
    for (const SummaryOwner &o : s.owners) {
        for (const SummaryRow &r : s.rows)
            if (r.owner == o.owner)
                rows.push_back(figureCells(r.owner, r.stock, r.figures));
        rows.push_back(figureCells(QCoreApplication::translate("Cli", "Toplam: %1").arg(o.owner), QString(), o.figures));
    }
    rows.push_back(figureCells(QCoreApplication::translate("Cli", "GENEL TOPLAM"), QString(), s.total));
    QString text = QCoreApplication::translate("Cli", "%1 yılının özeti").arg(year) + (owner.isEmpty() ? QString() : QCoreApplication::translate("Cli", " (hisse sahibi: %1)").arg(owner)) + QStringLiteral("\n\n");
    text += aligned(rows, {0, 1});
    // The bonus and split table appears only when the year has such events.
    if (!s.lotEvents.empty()) {
        text += QLatin1Char(0x0a) + QCoreApplication::translate("Cli", "Bedelsiz ve bölünmeler:") + u'\n';
        std::vector<QStringList> events{{QCoreApplication::translate("Cli", "Tarih"), QCoreApplication::translate("Cli", "Hisse Sahibi"), QCoreApplication::translate("Cli", "Hisse"), QCoreApplication::translate("Cli", "Hareket"), QCoreApplication::translate("Cli", "Lot Önce"), QCoreApplication::translate("Cli", "Lot Sonra"), QCoreApplication::translate("Cli", "Kesir")}};
        for (const SummaryLotEvent &l : s.lotEvents)
            events.push_back({day(l.date), l.owner, l.stock, capitalEventKindName(l.kind) + u' ' + l.terms, lots(l.lotsBefore),
                              lots(l.lotsAfter), l.fraction.isZero() ? QString() : plain(l.fraction)});
        text += aligned(events, {0, 1, 2, 3});
    }
    // Points to the equivalent analyse command; for 2025 it reads --from 2025-01-01 --to
    // 2025-12-31.
    text += QLatin1Char(0x0a) + QCoreApplication::translate("Cli", "Satışlar, aynı yılın Tüm analizi gibi hesaplanır (Velmor analyse tum --from %1-01-01 --to %1-12-31).").arg(year) + u'\n';
    write(text);
    return 0;
}
