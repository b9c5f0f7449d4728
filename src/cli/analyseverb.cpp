/*
 * Implements the analyse command. It parses the arguments into an analysis kind and filter, opens
 * the portfolio's tables, and runs the analysis with a progress line on the terminal. It then
 * prints the analysis table either as an aligned text table or as CSV. Cells are read straight
 * from the cursor's stored rows by column index. Texts and rates are turned into UTF-8 once per
 * distinct value through TextCache, and everything is written through Output's buffer, which is
 * sent out a chunk at a time. The text form makes two passes over the rows: one measures the
 * column widths, the other writes.
 */
#include "cli/verbs.h"

#include "cli/output.h"

#include "base/databasesetting.h"
#include "books/analysisrun.h"
#include "books/books.h"
#include "values/celltext.h"
#include "values/csvcells.h"
#include "store/errors.h"
#include "values/numberformat.h"
#include "store/portfolio.h"

#include <QLocale>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// The parsed command line; the kind defaults to all trades, and the filter has no date range
// unless both --from and --to are given.
struct Options
{
    AnalysisKind kind = AnalysisKind::All;
    AnalysisFilter filter;
    bool csv = false;
};

Options parse(const QStringList &args)
{
    // The lambda always throws a ValueError with the reason and the usage line appended; its
    // Options return type only lets it stand in a return statement.
    auto usage = [](const QString &why) -> Options {
        throw ValueError(why + QCoreApplication::translate("Cli", "\nKullanım: Velmor analyse kar|zarar|tum [--owner METIN] [--stock METIN] "
                                              "[--from YYYY-AA-GG --to YYYY-AA-GG] [--database VERITABANI] [--csv]"));
    };
    if (args.isEmpty())
        return usage(QCoreApplication::translate("Cli", "Analiz türü eksik."));
    Options o;
    // The first argument is always the analysis kind: kar, zarar or tum map to Profit, Loss and
    // All; options are read from index 1 on.
    const QString kind = args.first();
    if (kind == QLatin1StringView("kar"))
        o.kind = AnalysisKind::Profit;
    else if (kind == QLatin1StringView("zarar"))
        o.kind = AnalysisKind::Loss;
    else if (kind == QLatin1StringView("tum"))
        o.kind = AnalysisKind::All;
    else
        return usage(QCoreApplication::translate("Cli", "Bilinmeyen analiz türü: %1").arg(kind));
    bool hasFrom = false, hasTo = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Advances i past the option's value, so the loop resumes after it; throws when the option
        // is the last argument.
        auto value = [&]() {
            if (i + 1 >= args.size())
                usage(QCoreApplication::translate("Cli", "%1 için değer eksik.").arg(a));
            return args[++i];
        };
        auto date = [&](const QString &text) {
            // Only ISO dates (YYYY-MM-DD) are accepted; anything else throws through usage.
            const QDate d = QDate::fromString(text, Qt::ISODate);
            if (!d.isValid())
                usage(QCoreApplication::translate("Cli", "Tarih okunamadı: \"%1\" (beklenen biçim YYYY-AA-GG).").arg(text));
            return d;
        };
        if (a == QLatin1StringView("--owner"))
            o.filter.owner = value();
        else if (a == QLatin1StringView("--stock"))
            o.filter.stock = value();
        else if (a == QLatin1StringView("--from")) {
            o.filter.from = date(value());
            hasFrom = true;
        } else if (a == QLatin1StringView("--to")) {
            o.filter.to = date(value());
            hasTo = true;
        } else if (a == QLatin1StringView("--csv"))
            o.csv = true;
        else
            usage(QCoreApplication::translate("Cli", "Bilinmeyen seçenek: %1").arg(a));
    }
    // A single bound is refused; when both are given, the filter's dateRange flag is switched on.
    if (hasFrom != hasTo)
        usage(QCoreApplication::translate("Cli", "--from ve --to birlikte verilmelidir."));
    o.filter.dateRange = hasFrom;
    return o;
}

// The printed columns of `analiz`, in order.
constexpr const char *printedColumns[] = {"id", "hisse_sahibi", "hisse_adi", "a_tar", "s_tar", "a_deger_fiyat", "s_deger_fiyat",
                                          "s_lot_adet", "a_komsuz_tutar", "s_komlu_tutar", "stopaj", "stopaj_tutar", "net_tutar"};
// Thirteen columns; the last two, stopaj_tutar and net_tutar at indexes 11 and 12, are the ones
// the CSV totals row lines up under.
constexpr int printedCount = int(std::size(printedColumns));

// A cell text made once per distinct value and reused: the texts are few (owners, stocks,
// rates) against up to millions of rows. Keyed by what identifies the value: the stored string's
// data (the table keeps one copy of each text) or a rate's bits.
struct CachedText
{
    std::string utf8;
    int width = 0; // in characters, as QString counts them
};

template <typename Key>
class TextCache
{
public:
    template <typename Make>
    const CachedText &get(Key key, Make make)
    {
        // The last key is checked first, since consecutive rows often repeat the same owner, stock
        // or rate; make runs only for a key not yet in the map.
        if (m_last && key == m_lastKey)
            return *m_last;
        auto it = m_map.find(key);
        if (it == m_map.end()) {
            const QString text = make();
            const QByteArray utf8 = text.toUtf8();
            // The width is taken in UTF-16 units of the text before encoding, matching how the
            // table's columns are measured; utf8 holds the encoded bytes.
            it = m_map.emplace(key, CachedText{std::string(utf8.constData(), size_t(utf8.size())), int(text.size())}).first;
        }
        m_lastKey = key;
        m_last = &it->second;
        return *m_last;
    }

private:
    std::unordered_map<Key, CachedText> m_map;
    Key m_lastKey{};
    // Points into m_map; unordered_map elements keep their addresses across inserts, so it stays
    // valid as the cache grows. Null until the first get, so the default m_lastKey never matches.
    const CachedText *m_last = nullptr;
};

// The output goes through a buffer of its own, written out a megabyte at a time.
class Output
{
public:
    std::string buffer;

    // Reserves the chunk plus slack for the row that crosses the threshold before maybeFlush sees
    // it.
    Output() { buffer.reserve(Chunk + 4096); }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    void maybeFlush()
    {
        if (buffer.size() >= Chunk)
            flush();
    }
    void flush()
    {
        // Writes the buffer out, empties it and then calls finishOutput, so each chunk is handed
        // on before the next is built.
        writeOutput(buffer);
        buffer.clear();
        finishOutput();
    }
    void pad(int count)
    {
        if (count > 0)
            buffer.append(size_t(count), ' ');
    }

private:
    // 2^20 bytes, that is 1,048,576.
    static constexpr size_t Chunk = size_t(1) << 20;
};

// Prints the rows of `analiz` as the run left them, straight from the table, each row as it is
// reached. The table form makes a first pass that only measures the columns; no cell text is kept.
void writeRows(TableCursor &a, const AnalysisResult &r, bool csv)
{
    const NumberSeparators seps = programSeparators();
    const CellWriter cells(seps);
    struct Column
    {
        int index;
        ColumnKind kind;
        bool number; // right-aligned in the table
    };
    std::array<Column, printedCount> columns{};
    for (int i = 0; i < printedCount; ++i) {
        const int index = a.fieldIndex(QLatin1StringView(printedColumns[i]));
        // Column 0 (id) and columns 5 onward (prices, lots, amounts, rates, totals) are
        // right-aligned; owner, stock and the two dates are left-aligned.
        columns[size_t(i)] = {index, a.fieldDefinition(index).kind, i == 0 || i >= 5};
    }
    // The verb's own cursor has no filter: its stored rows are the analysis, in order.
    const int rowCount = a.storedRowCount();
    // One cache per column, keyed by the QString's data pointer, so texts sharing one stored copy
    // hit the same entry and keys never mix across columns.
    std::array<TextCache<const QChar *>, printedCount> texts;
    std::array<TextCache<quint64>, printedCount> rates;
    auto text = [&](int row, int i) -> const CachedText & {
        const QString &t = a.storedText(row, columns[size_t(i)].index);
        // In CSV the cached text is already CSV-escaped; in the table it is the raw text.
        return texts[size_t(i)].get(t.constData(), [&] { return csv ? csvcells::text(t) : t; });
    };
    auto rate = [&](int row, int i) -> const CachedText & {
        // A missing rate reads as 0.
        const int index = columns[size_t(i)].index;
        const double d = a.storedNull(row, index) ? 0.0 : a.storedReal(row, index);
        // Keyed by the double's bit pattern, so the lookup is exact; a missing rate is cached
        // under the bits of 0.0.
        return rates[size_t(i)].get(std::bit_cast<quint64>(d), [&] { return csv ? csvcells::number(d) : formatRate(d, seps); });
    };

    Output out;
    if (csv) {
        CsvWriter sheet(out.buffer, CsvWriter::LineEnd::Lf);
        for (const char *name : printedColumns)
            sheet.encoded(name);
        sheet.endRow();
        for (int row = 0; row < rowCount; ++row) {
            for (int i = 0; i < printedCount; ++i) {
                const Column &c = columns[size_t(i)];
                // Exact values for scripts: '.' decimals, ISO dates; an empty value stays empty,
                // apart from a rate.
                if (c.kind == ColumnKind::Rate) {
                    sheet.encoded(rate(row, i).utf8);
                    continue;
                }
                if (a.storedNull(row, c.index)) {
                    sheet.empty();
                    continue;
                }
                switch (c.kind) {
                case ColumnKind::Money: sheet.decimal(Money::fromCount(a.storedInt(row, c.index))); break;
                case ColumnKind::Date: sheet.isoDate(a.storedInt(row, c.index)); break;
                case ColumnKind::Text: sheet.encoded(text(row, i).utf8); break;
                default: sheet.integer(a.storedInt(row, c.index)); break;
                }
            }
            sheet.endRow();
            // Flushing only after a complete row means a chunk never ends inside a row.
            out.maybeFlush();
        }
        // The totals stand under their columns.
        sheet.encoded("TOPLAM");
        // Column 0 holds the label and columns 1 to 10 stay empty, so the tax total falls under
        // stopaj_tutar (11) and the net total under net_tutar (12).
        for (int i = 1; i < printedCount - 2; ++i)
            sheet.empty();
        sheet.decimal(r.taxTotal);
        sheet.decimal(r.netTotal);
        sheet.endRow();
        out.flush();
        return;
    }

    // An empty value is an empty cell, apart from an amount, which shows as .00.
    auto width = [&](int row, int i) -> int {
        // Must agree cell by cell with write below, since each cell is padded by the column width
        // minus this value; a null amount is measured as zero, ".00", width 3.
        const Column &c = columns[size_t(i)];
        const bool null = a.storedNull(row, c.index);
        if (c.kind == ColumnKind::Money)
            return cells.amountWidth(Money::fromCount(null ? 0 : a.storedInt(row, c.index)));
        if (null)
            return 0;
        switch (c.kind) {
        case ColumnKind::Date: return CellWriter::dateWidth(a.storedInt(row, c.index));
        case ColumnKind::Rate: return rate(row, i).width;
        case ColumnKind::Text: return text(row, i).width;
        default: return CellWriter::integerWidth(a.storedInt(row, c.index));
        }
    };
    auto write = [&](int row, int i) {
        const Column &c = columns[size_t(i)];
        const bool null = a.storedNull(row, c.index);
        if (c.kind == ColumnKind::Money) {
            cells.appendAmount(out.buffer, Money::fromCount(null ? 0 : a.storedInt(row, c.index)));
            return;
        }
        if (null)
            return;
        switch (c.kind) {
        case ColumnKind::Date: cells.appendDate(out.buffer, a.storedInt(row, c.index)); break;
        case ColumnKind::Rate: out.buffer += rate(row, i).utf8; break;
        case ColumnKind::Text: out.buffer += text(row, i).utf8; break;
        default: CellWriter::appendInteger(out.buffer, a.storedInt(row, c.index)); break;
        }
    };

    std::array<int, printedCount> widths{};
    for (int i = 0; i < printedCount; ++i)
        widths[size_t(i)] = int(std::strlen(printedColumns[i]));
    // The measuring pass fills the text and rate caches, so the writing pass reuses the same
    // entries.
    for (int row = 0; row < rowCount; ++row)
        for (int i = 0; i < printedCount; ++i)
            widths[size_t(i)] = std::max(widths[size_t(i)], width(row, i));

    // Numbers are right-aligned, texts left-aligned, two blanks between columns.
    auto cell = [&](int i, int cellWidth, auto &&put) {
        // Right-aligned columns pad before the value and left-aligned ones after it. The gap is
        // the column width minus the cell's own width, e.g. 12 minus 5 gives 7 blanks.
        if (i)
            out.buffer += "  ";
        const int gap = widths[size_t(i)] - cellWidth;
        if (columns[size_t(i)].number)
            out.pad(gap);
        put();
        if (!columns[size_t(i)].number)
            out.pad(gap);
    };
    for (int i = 0; i < printedCount; ++i)
        cell(i, int(std::strlen(printedColumns[i])), [&] { out.buffer += printedColumns[i]; });
    out.buffer += '\n';
    for (int row = 0; row < rowCount; ++row) {
        for (int i = 0; i < printedCount; ++i)
            cell(i, width(row, i), [&] { write(row, i); });
        out.buffer += '\n';
        out.maybeFlush();
    }
    out.buffer += '\n';
    const auto line = [&](const QString &label, const QString &value) {
        // The closing lines go through QString and toStdString, which encodes them as UTF-8.
        out.buffer += (label + value).toStdString();
        out.buffer += '\n';
    };
    line(QCoreApplication::translate("Cli", "Kayıt: "), QString::number(r.rowsWritten));
    line(QCoreApplication::translate("Cli", "Toplam Stopaj: "), formatMoney(r.taxTotal, Patterns::TotalTL, seps));
    line(QCoreApplication::translate("Cli", "Toplam Net: "), formatMoney(r.netTotal, Patterns::TotalTL, seps));
    out.flush();
}

} // namespace

int analyseVerb(const QStringList &args, const QString &database)
{
    // parse throws on bad arguments before any database is opened.
    const Options o = parse(args);
    Books books(DatabaseSetting(database).text());
    Portfolio &p = books.portfolio();
    // The run replaces the whole analysis: the rows of the one before are never read.
    for (TableCursor *c : p.cursors()) {
        if (c == &p.AnalizDB1())
            c->openWithoutRows();
        else
            c->open();
    }

    const bool terminal = errorsOnTerminal();
    int maximum = 0;
    int shownPercent = -1;
    AnalysisProgress progress;
    progress.setMaximum = [&](int m) { maximum = m; };
    progress.setPosition = [&](int pos) {
        // Progress shows only when errors go to a terminal and the run has at least 10000 sales;
        // smaller runs print nothing.
        if (!terminal || maximum < 10000)
            return;
        // Computed in 64 bits so pos * 100 cannot overflow; e.g. 12345 of 50000 gives 24. The line
        // is rewritten only when the whole percent changes, returning to the line start and
        // clearing it each time.
        const int percent = int(qint64(pos) * 100 / maximum);
        if (percent != shownPercent) {
            shownPercent = percent;
            writeError(QStringLiteral("\r\033[K") + QCoreApplication::translate("Cli", "Analiz: %1 / %2 satış (%%3)").arg(pos).arg(maximum).arg(percent));
        }
    };
    const AnalysisResult r = runAnalysis(books, o.kind, o.filter, progress);
    // If any progress line was shown, it is erased before the rows are printed.
    if (shownPercent >= 0)
        writeError(QStringLiteral("\r\033[K"));

    // Prints the rows the run left in the analysis table, with the run's totals.
    writeRows(p.AnalizDB1(), r, o.csv);
    return 0;
}
