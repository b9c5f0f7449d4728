/*
 * Stores, reads and deletes closing prices per stock and day, and imports them from a text file of
 * date;stock;price lines. Each write checks the codes against the stock list, which also gives the
 * listed spelling of a code typed in another case. It then runs in a transaction that locks the
 * price table, compares with what is stored for those days, and splits the rows into inserts and
 * updates. A file is read a megabyte at a time through LineReader, within size and line-length
 * limits, and each line is checked. importPriceFile stores nothing when any line is refused, and
 * can create the price table in the same transaction.
 */
#include "books/prices.h"

#include "books/analysisrun.h"
#include "books/books.h"
#include "books/ledger.h"
#include "books/sqlnames.h"
#include "store/columns.h"
#include "store/database.h"
#include "values/celltext.h"
#include "store/errors.h"
#include "values/numberformat.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <new>
#include <optional>

namespace {

Database &databaseOf(Books &books)
{
    return books.portfolio().database();
}

void requirePriceTable(Books &books)
{
    // Thrown before any reading or writing, so callers see a ValueError rather than a database
    // error.
    if (!hasPriceTable(books))
        throw ValueError(QCoreApplication::translate("Prices", "Bu veritabanında kapanış fiyatları tablosu yok."));
}

// The stock list's codes, and the same with A to Z lower-cased for codes typed in another case.
class StockList
{
public:
    explicit StockList(Database &db)
    {
        const Column &code = cols::hisse.hisse;
        auto query = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(sqlName(code), sqlName(schema::hisse())));
        while (query->next()) {
            const QString listed = query->textValue(0);
            // Exact spellings map to themselves; the folded map lets a code typed in another case
            // find the listed one. Of two listed codes that fold alike, the one read last is kept.
            m_codes.insert(listed, listed);
            m_folded.insert(lowerAsciiLetters(listed), listed);
        }
    }

    // The list's own spelling of the code, or nothing when the list does not hold it.
    QString find(const QString &code) const
    {
        // An exact match wins over a folded one; an empty result means the code is not listed.
        if (const auto it = m_codes.constFind(code); it != m_codes.cend())
            return *it;
        return m_folded.value(lowerAsciiLetters(code));
    }

private:
    QHash<QString, QString> m_codes;
    QHash<QString, QString> m_folded;
};

// A stock and day as one key: the price table holds one price for each.
using PriceKey = std::pair<QString, qint64>;

struct StoredPrice
{
    // The row's key, which updatePrices uses to rewrite this row.
    qint64 id;
    Money price;
};

// The prices stored for the days from first to last, by stock and day.
QHash<PriceKey, StoredPrice> storedBetween(Database &db, QDate first, QDate last)
{
    const auto &f = cols::fiyat;
    auto query = db.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %3 >= ? AND %3 <= ?")
                                .arg(sqlName(f.id), sqlName(f.hisse), sqlName(f.tarih), sqlName(f.fiyat),
                                     sqlName(schema::fiyat())));
    // The range runs from the start of first to 86399 seconds after the start of last, that day's
    // last second, so any time stored on the last day is included.
    query->bindDateTime(0, storedate::fromDate(first));
    query->bindDateTime(1, storedate::fromDate(last, 86399));
    QHash<PriceKey, StoredPrice> out;
    while (query->next()) {
        const QDate day = storedate::date(query->dateTimeValue(2));
        // Each stored time is cut to its day and the key built from the day's start, the same key
        // storePrices builds from a date. Of two stored rows for one stock and day, the one read
        // last is kept.
        out.insert({query->textValue(1), storedate::fromDate(day)}, {query->intValue(0), Money::fromCount(query->fixedValue(3, 4))});
    }
    return out;
}

// Rows sent in one statement where the engine takes statements (SQLite: 3 or 2 parameters a row,
// far below its limit).
constexpr int BatchRows = 500;

void insertPrices(Database &db, const std::vector<const ClosingPrice *> &rows)
{
    if (rows.empty())
        return;
    const auto &f = cols::fiyat;
    const TableDef &table = schema::fiyat();
    // On PostgreSQL the rows are streamed in bulk with keys reserved beforehand; other engines use
    // multi-row INSERT statements below.
    if (db.engine() == Engine::Postgres) {
        // Every stored column in the table's order, the keys handed out before the stream opens.
        const std::vector<qint64> keys = db.reserveKeys(table, int(rows.size()));
        // Every row needs its own key; fewer keys than rows stops the write before the stream
        // opens.
        if (keys.size() != rows.size())
            throw DataError(QCoreApplication::translate("Prices", "Kayıt numarası alınamadı: fiyat"));
        const std::unique_ptr<RowStream> stream = db.streamRows(table);
        for (size_t i = 0; i < rows.size(); ++i) {
            const QByteArray stock = rows[i]->stock.toUtf8();
            // Columns are written in the table definition's order. Any column other than id, stock
            // or day takes the price, with four decimals.
            for (const ColumnDef &c : table.columns) {
                const QLatin1StringView name(c.name);
                if (name == QLatin1StringView(f.id.name))
                    stream->putInt(keys[i]);
                else if (name == QLatin1StringView(f.hisse.name))
                    stream->putUtf8(std::string_view(stock.constData(), size_t(stock.size())));
                else if (name == QLatin1StringView(f.tarih.name))
                    stream->putDateTime(storedate::fromDate(rows[i]->date));
                else
                    stream->putFixed(rows[i]->price.count(), 4);
            }
            stream->endRow();
        }
        stream->finish();
        return;
    }
    const QString head = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ")
                             .arg(sqlName(schema::fiyat()), sqlName(f.hisse), sqlName(f.tarih), sqlName(f.fiyat));
    std::unique_ptr<Statement> full;
    for (size_t start = 0; start < rows.size(); start += BatchRows) {
        const int count = int(std::min<size_t>(BatchRows, rows.size() - start));
        std::unique_ptr<Statement> part;
        Statement *st = nullptr;
        // A full batch reuses the statement prepared for the first full batch after reset; only a
        // shorter last batch prepares its own. For example, 1200 rows give batches of 500, 500 and
        // 200 with two statements prepared.
        if (count == BatchRows && full) {
            st = full.get();
            st->reset();
        } else {
            QStringList values(count, QStringLiteral("(?, ?, ?)"));
            (count == BatchRows ? full : part) = db.prepare(head + values.join(u','));
            st = count == BatchRows ? full.get() : part.get();
        }
        for (int r = 0; r < count; ++r) {
            const ClosingPrice &p = *rows[start + size_t(r)];
            // Parameters run three per row: row r uses r*3 for the stock, r*3+1 for the day's
            // start and r*3+2 for the price.
            st->bindText(r * 3, p.stock);
            st->bindDateTime(r * 3 + 1, storedate::fromDate(p.date));
            st->bindFixed(r * 3 + 2, p.price.count(), 4);
        }
        st->execute();
    }
}

void updatePrices(Database &db, const std::vector<std::pair<qint64, Money>> &rows)
{
    const auto &f = cols::fiyat;
    // One statement a batch: the new prices as a table of (key, price) joined to the stored rows.
    const QString one = u'(' + typedPlaceholder(schema::fiyat(), f.id, db.engine()) + QStringLiteral(", ")
                        + typedPlaceholder(schema::fiyat(), f.fiyat, db.engine()) + u')';
    // The VALUES list's columns are referred to by the engine's default names column1 (key) and
    // column2 (price).
    const QString head = QStringLiteral("UPDATE %1 SET %2 = v.column2 FROM (VALUES ").arg(sqlName(schema::fiyat()), sqlName(f.fiyat));
    const QString tail = QStringLiteral(") AS v WHERE %1.%2 = v.column1").arg(sqlName(schema::fiyat()), sqlName(f.id));
    // Each statement joins its batch to the whole table: on PostgreSQL few large ones (two
    // parameters a row, below the protocol's 65535), SQLite keeps to its small ones.
    const size_t batch = db.engine() == Engine::Postgres ? 30000 : BatchRows;
    for (size_t start = 0; start < rows.size(); start += batch) {
        const int count = int(std::min(batch, rows.size() - start));
        // Each batch prepares a statement sized to its own row count, two parameters a row: key,
        // then price.
        auto st = db.prepare(head + QStringList(count, one).join(u',') + tail);
        for (int r = 0; r < count; ++r) {
            st->bindInt(r * 2, rows[start + size_t(r)].first);
            st->bindFixed(r * 2 + 1, rows[start + size_t(r)].second.count(), 4);
        }
        st->execute();
    }
}

// Letters of other scripts that look like the Latin ones of the stock codes.
bool looksLikeLatin(QChar c)
{
    // Cyrillic, Greek and Armenian letters, plus U+FF00 to U+FFEF, the full-width and half-width
    // forms.
    const QChar::Script script = c.script();
    return script == QChar::Script_Cyrillic || script == QChar::Script_Greek || script == QChar::Script_Armenian
           || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF); // full-width forms
}

bool hidden(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return true;
    case QChar::Separator_Space:
        // An ordinary space shows as itself; any other space character is written as its code
        // point.
        return c != u' ';
    default:
        // Other categories pass unless the character is the replacement character U+FFFD.
        return c == QChar::ReplacementCharacter;
    }
}

} // namespace

QString quotedField(const QString &text)
{
    QString out;
    int shown = 0;
    for (const QChar c : text) {
        // Once quotedFieldLength characters are shown, the rest becomes an ellipsis. A text of
        // exactly that length gets none, because the check runs only when another character
        // follows.
        if (shown == quotedFieldLength) {
            out += QStringLiteral("...");
            break;
        }
        // Hidden and look-alike characters are written as <U+XXXX> in upper-case hex of at least
        // four digits, e.g. a Cyrillic capital A as <U+0410>. Each still counts as one shown
        // character.
        if (hidden(c) || looksLikeLatin(c))
            out += QStringLiteral("<U+%1>").arg(uint(c.unicode()), 4, 16, QChar(u'0')).toUpper();
        else
            out += c;
        ++shown;
    }
    return out;
}

bool hasPriceTable(Books &books)
{
    // The table counts as present when the database can list its columns.
    return databaseOf(books).columnsOf(QLatin1StringView(schema::fiyat().name)).has_value();
}

void addPriceTable(Books &books)
{
    // Returns at once when the table exists, so calling again changes nothing.
    if (hasPriceTable(books))
        return;
    Database &db = databaseOf(books);
    TransactionScope scope(db, {});
    for (const QString &sql : schema::createPriceTableStatements(db.engine()))
        db.exec(sql);
    scope.commit();
}

QString listedStockCode(Books &books, const QString &code)
{
    return StockList(databaseOf(books)).find(code);
}

StoredCount storePrices(Books &books, const std::vector<ClosingPrice> &given, QDate today)
{
    requirePriceTable(books);
    Database &db = databaseOf(books);
    const StockList stocks(db);
    std::vector<ClosingPrice> prices;
    prices.reserve(given.size());
    QDate first, last;
    // Every given price is checked before anything is written: the first bad one throws and
    // nothing is stored.
    for (const ClosingPrice &p : given) {
        const QString stock = stocks.find(p.stock);
        // The code comes as the caller gave it, so it is quoted through quotedField for the
        // message.
        if (stock.isEmpty())
            throw ValueError(notInStockListMessage(quotedField(p.stock)));
        if (!p.date.isValid())
            throw ValueError(QCoreApplication::translate("Prices", "%1 için tarih yok.").arg(stock));
        if (p.date > today)
            throw ValueError(QCoreApplication::translate("Prices", "%1 için %2 tarihli fiyat: bugünden sonraki bir güne kapanış fiyatı girilemez.").arg(stock, p.date.toString(Qt::ISODate)));
        if (p.price <= Money())
            throw ValueError(QCoreApplication::translate("Prices", "%1 için %2 tarihli fiyat sıfırdan büyük olmalı.").arg(stock, p.date.toString(Qt::ISODate)));
        // The list's spelling replaces the given code, so a price typed in another case meets the
        // stored one.
        prices.push_back({stock, p.date, p.price});
        // first and last bound the days read back from the table, so only that range is compared.
        if (!first.isValid() || p.date < first)
            first = p.date;
        if (!last.isValid() || p.date > last)
            last = p.date;
    }
    StoredCount count;
    // An empty list returns zero counts without opening a transaction or touching the table.
    if (prices.empty())
        return count;

    TransactionScope scope(db, {});
    // Nobody else adds a price between the reading of the stored ones and the writing.
    db.lockTableForRewrite(QLatin1StringView(schema::fiyat().name));
    QHash<PriceKey, StoredPrice> stored = storedBetween(db, first, last);
    // Of two prices for one stock and day the later counts.
    QHash<PriceKey, size_t> latest;
    // Later positions overwrite earlier ones, so latest holds the last position for each stock and
    // day. With two prices for one stock and day at positions 2 and 5, only 5 is looked at and 2
    // is counted nowhere.
    for (size_t i = 0; i < prices.size(); ++i)
        latest.insert({prices[i].stock, storedate::fromDate(prices[i].date)}, i);
    std::vector<const ClosingPrice *> added;
    std::vector<std::pair<qint64, Money>> replaced;
    for (size_t i = 0; i < prices.size(); ++i) {
        const PriceKey key{prices[i].stock, storedate::fromDate(prices[i].date)};
        if (latest.value(key) != i)
            continue;
        const auto it = stored.constFind(key);
        if (it == stored.cend()) {
            added.push_back(&prices[i]);
        } else if (it->price == prices[i].price) {
            ++count.unchanged;
        } else {
            replaced.emplace_back(it->id, prices[i].price);
        }
    }
    insertPrices(db, added);
    updatePrices(db, replaced);
    scope.commit();
    // The counts are filled in only after commit, from the two lists written.
    count.added = int(added.size());
    count.replaced = int(replaced.size());
    return count;
}

std::pair<ClosingPrice, StoredCount> storeTypedPrice(Books &books, const TypedPrice &typed, QDate today)
{
    using Field = PriceEntryError::Field;
    const QString code = typed.stock.trimmed();
    if (code.isEmpty())
        throw PriceEntryError(Field::Stock, true, QCoreApplication::translate("Prices", "Hisse adını seçiniz."));
    const QString priceText = typed.price.trimmed();
    if (priceText.isEmpty())
        throw PriceEntryError(Field::Price, true, QCoreApplication::translate("Prices", "Kapanış fiyatını yazınız."));
    // The day is read in the program's locale; the price below is read with the separators of the
    // default QLocale.
    const QLocale locale = programLocale(QLocale());
    QDate day;
    try {
        // Checks run in a fixed order, and the first failure names its field: stock empty, price
        // empty, day unreadable, missing or in the future, stock not listed, price unreadable or
        // not positive.
        day = parseDate(typed.day, locale);
    } catch (const ValueError &e) {
        throw PriceEntryError(Field::Day, false, e.message());
    }
    // A day text that parses without throwing but gives no date is reported as missing.
    if (!day.isValid())
        throw PriceEntryError(Field::Day, true, QCoreApplication::translate("Prices", "Kapanış fiyatının gününü yazınız."));
    if (day > today)
        throw PriceEntryError(Field::Day, true, QCoreApplication::translate("Prices", "Bugünden sonraki bir güne kapanış fiyatı girilemez."));
    const QString stock = listedStockCode(books, code);
    if (stock.isEmpty())
        throw PriceEntryError(Field::Stock, false, notInStockListMessage(quotedField(code)));
    Money price;
    try {
        price = parseMoney(priceText, NumberSeparators::fromLocale(QLocale()));
    } catch (const ValueError &e) {
        // A long paste is quoted short.
        throw PriceEntryError(Field::Price, false,
                              priceText.size() <= quotedFieldLength
                                  ? e.message()
                                  : QCoreApplication::translate("Prices", "Kapanış fiyatı okunamadı: \"%1\".").arg(quotedField(priceText)));
    }
    if (price <= Money())
        throw PriceEntryError(Field::Price, false, QCoreApplication::translate("Prices", "Kapanış fiyatı sıfırdan büyük olmalı."));
    const ClosingPrice closing{stock, day, price};
    // The checked price goes through storePrices, which checks it against the list again and does
    // the writing in its own transaction.
    return {closing, storePrices(books, {closing}, today)};
}

bool deletePrice(Books &books, const QString &stock, QDate date)
{
    requirePriceTable(books);
    Database &db = databaseOf(books);
    const auto &f = cols::fiyat;
    TransactionScope scope(db, {});
    auto remove = db.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                                 .arg(sqlName(schema::fiyat()), sqlName(f.hisse), sqlName(f.tarih)));
    // The stock is matched exactly as given, not through the stock list, and the day as its start,
    // as storePrices writes it.
    remove->bindText(0, stock);
    remove->bindDateTime(1, storedate::fromDate(date));
    // True when at least one row was deleted; false when none was stored for that stock and day.
    const bool removed = remove->execute() > 0;
    scope.commit();
    return removed;
}

std::vector<ClosingPrice> storedPrices(Books &books, const QString &stock)
{
    std::vector<ClosingPrice> out;
    // A database without the price table gives an empty list rather than an error.
    if (!hasPriceTable(books))
        return out;
    const auto &f = cols::fiyat;
    QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4")
                      .arg(sqlName(f.hisse), sqlName(f.tarih), sqlName(f.fiyat), sqlName(schema::fiyat()));
    if (!stock.isEmpty())
        sql += QStringLiteral(" WHERE %1 = ?").arg(sqlName(f.hisse));
    // Newest day first, then by stock code within a day.
    sql += QStringLiteral(" ORDER BY %1 DESC, %2").arg(sqlName(f.tarih), sqlName(f.hisse));
    auto query = databaseOf(books).prepare(sql);
    if (!stock.isEmpty())
        query->bindText(0, stock);
    while (query->next())
        out.push_back({query->textValue(0), storedate::date(query->dateTimeValue(1)), Money::fromCount(query->fixedValue(2, 4))});
    return out;
}

namespace {

// The lines of a file, a part at a time: no more than one part and one line in memory.
class LineReader
{
public:
    explicit LineReader(QFile &file) : m_file(file) {}

    // The next line without its end; false at the end of the file. A line longer than
    // MaxLine is cut there and the rest of it skipped (cut() tells).
    bool next(QByteArray &line)
    {
        line.clear();
        m_cut = false;
        // Once the file is spent and its last part used, every further call returns false.
        if (m_done && m_at >= m_part.size())
            return false;
        for (;;) {
            if (m_at >= m_part.size()) {
                fill();
                // At the end of the file, a last line without a newline is still returned, as is a
                // cut one; with nothing gathered the call returns false.
                if (m_done)
                    return !line.isEmpty() || m_cut;
                continue;
            }
            const qsizetype end = m_part.indexOf('\n', m_at);
            const qsizetype stop = end < 0 ? m_part.size() : end;
            // room is how much more the line may take before reaching MaxLine.
            const qsizetype room = MaxLine - line.size();
            // If the piece up to the line end would overflow, only room bytes are kept and m_cut
            // is set. Later pieces of the same line, in this part or the next, are skipped by the
            // else branch. For example, a 5000-byte line keeps 4096 bytes and skips 904.
            if (stop - m_at > room) {
                line.append(m_part.constData() + m_at, room);
                m_cut = true;
            } else if (!m_cut) {
                line.append(m_part.constData() + m_at, stop - m_at);
            }
            // m_at moves past the piece either way; only a newline ends the line, otherwise the
            // loop fills the next part.
            m_at = stop;
            if (end >= 0) {
                ++m_at;
                return true;
            }
        }
    }
    bool cut() const { return m_cut; }

    static constexpr qsizetype MaxLine = 4096;

private:
    void fill()
    {
        // Reads at most Part bytes, one megabyte; a read error stops the whole import with a
        // DataError.
        m_part = m_file.read(Part);
        m_at = 0;
        if (m_file.error() != QFileDevice::NoError)
            throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası okunamadı: %1 (%2)").arg(m_file.fileName(), m_file.errorString()));
        m_read += m_part.size();
        // A file that grows while it is read is held to the same limit.
        if (m_read > maxPriceFileBytes)
            throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası %1 en çok %2 MB olabilir; dosyayı bölüp parça parça aktarın.")
                                .arg(m_file.fileName())
                                .arg(maxPriceFileBytes >> 20));
        // An empty read marks the end of the file.
        if (m_part.isEmpty())
            m_done = true;
    }

    static constexpr qint64 Part = qint64(1) << 20;
    QFile &m_file;
    QByteArray m_part;
    qsizetype m_at = 0;
    qint64 m_read = 0;
    bool m_done = false;
    bool m_cut = false;
};

PriceFile readPriceLines(Books &books, const QString &path, QDate today)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası okunamadı: %1 (böyle bir dosya yok)").arg(shownPath));
    // A FIFO or a device would keep the reading waiting, or never end.
    if (!info.isFile())
        throw DataError(QCoreApplication::translate("Prices", "%1 bir dosya değil (bir klasör, FIFO ya da aygıt); yalnız düz bir fiyat dosyası okunur.").arg(shownPath));
    if (info.size() > maxPriceFileBytes)
        throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası %1 en çok %2 MB olabilir (bu dosya %3 MB); dosyayı bölüp parça parça aktarın.")
                            .arg(shownPath)
                            .arg(maxPriceFileBytes >> 20)
                            .arg((info.size() + (1 << 20) - 1) >> 20));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası okunamadı: %1 (%2)").arg(shownPath, file.errorString()));

    const QLocale locale = programLocale(QLocale());
    const NumberSeparators seps = NumberSeparators::fromLocale(locale);
    const StockList stocks(databaseOf(books));
    PriceFile out;
    // The line each stock and day was first given on, and its price.
    QHash<PriceKey, std::pair<int, Money>> seen;

    LineReader reader(file);
    QByteArray raw;
    int number = 0;
    while (reader.next(raw)) {
        ++number;
        // Every refused line is counted, but only the first maxPriceFileMessages refusals get a
        // message.
        const auto fail = [&](const QString &why) {
            ++out.refusedLines;
            if (out.errors.size() < maxPriceFileMessages)
                out.errors << QCoreApplication::translate("Prices", "%1. satır: %2").arg(number).arg(why);
        };
        if (number == 1) {
            // With its byte-order mark, or without: every other byte of a text in Latin letters is NUL.
            if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF") || (raw.size() >= 4 && raw.count('\0') * 3 >= raw.size()))
                throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası %1 UTF-16 olarak kaydedilmiş; dosyayı UTF-8 olarak kaydedip yeniden deneyin.").arg(shownPath));
            // A UTF-8 byte-order mark is dropped so it does not reach the first field.
            if (raw.startsWith("\xEF\xBB\xBF"))
                raw.remove(0, 3);
        }
        // A line ending in CR LF loses the CR before the length and decoding checks.
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (reader.cut()) {
            fail(QCoreApplication::translate("Prices", "satır çok uzun (%1 bayttan uzun); bir satır tarih;hisse;fiyat olmalı.").arg(LineReader::MaxLine));
            continue;
        }

        // A fresh decoder for each line, so an error on one line does not carry into the next.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = QString(utf8.decode(raw)).trimmed();
        if (utf8.hasError()) {
            fail(QCoreApplication::translate("Prices", "UTF-8 olarak okunamadı; dosyayı UTF-8 olarak kaydedin."));
            continue;
        }
        if (line.isEmpty())
            continue;
        // Only the first line may be a heading: one without any digit is skipped rather than
        // refused.
        if (number == 1 && std::none_of(line.begin(), line.end(), [](QChar c) { return c.isDigit(); }))
            continue; // a heading

        // The separator is a semicolon. A comma is used only when the line has no semicolon and
        // the decimal separator is a point, so a comma decimal is never split off.
        QChar separator = u';';
        if (!line.contains(separator) && seps.decimal == u'.')
            separator = u',';
        const QStringList fields = line.split(separator);
        if (fields.size() != 3) {
            fail(QCoreApplication::translate("Prices", "%1 alan var; tarih;hisse;fiyat olarak üç alan olmalı.").arg(fields.size()));
            continue;
        }
        const QString dateText = fields[0].trimmed();
        const QString code = fields[1].trimmed();
        const QString priceText = fields[2].trimmed();

        QDate date;
        try {
            // A date that throws and one that parses to no date are refused alike.
            date = parseDate(dateText, locale);
        } catch (const ValueError &) {
        }
        if (!date.isValid()) {
            fail(QCoreApplication::translate("Prices", "tarih okunamadı: \"%1\".").arg(quotedField(dateText)));
            continue;
        }
        if (date > today) {
            fail(QCoreApplication::translate("Prices", "tarih ileride: %1.").arg(formatDate(date, locale)));
            continue;
        }
        if (code.isEmpty()) {
            fail(QCoreApplication::translate("Prices", "hisse adı boş."));
            continue;
        }
        const QString stock = stocks.find(code);
        if (stock.isEmpty()) {
            fail(notInStockListMessage(quotedField(code)));
            continue;
        }
        // Empty text would parse as zero.
        std::optional<Money> price;
        try {
            if (!priceText.isEmpty())
                price = parseMoney(priceText, seps);
        } catch (const ValueError &) {
        }
        if (!price) {
            fail(QCoreApplication::translate("Prices", "fiyat okunamadı: \"%1\".").arg(quotedField(priceText)));
            continue;
        }
        if (*price <= Money()) {
            fail(QCoreApplication::translate("Prices", "fiyat sıfırdan büyük olmalı: \"%1\".").arg(quotedField(priceText)));
            continue;
        }
        // A stock and day seen before is not added again. With the same price it is skipped
        // silently; with another price the line is refused, naming the first line, whose price
        // stays.
        const auto it = seen.constFind({stock, storedate::fromDate(date)});
        if (it != seen.cend()) {
            if (it->second != *price)
                fail(QCoreApplication::translate("Prices", "%1 için %2 tarihli fiyat %3. satırda başka bir değerle verilmiş.").arg(stock, formatDate(date, locale)).arg(it->first));
            continue;
        }
        seen.insert({stock, storedate::fromDate(date)}, {number, *price});
        out.prices.push_back({stock, date, *price});
    }
    return out;
}

[[noreturn]] void outOfMemory(const QString &path)
{
    throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası %1 okunurken bellek yetmedi; hiçbir fiyat kaydedilmedi. Dosyayı bölüp parça parça aktarın.").arg(path));
}

} // namespace

// Running out of memory while reading becomes a DataError naming the path; other exceptions pass
// through unchanged.
PriceFile readPriceFile(Books &books, const QString &path, QDate today)
{
    try {
        return readPriceLines(books, path, today);
    } catch (const std::bad_alloc &) {
        outOfMemory(path);
    }
}

QString priceLineForm(QDate today)
{
    const QLocale locale = programLocale(QLocale());
    const NumberSeparators seps = NumberSeparators::fromLocale(locale);
    // The example line shows today's date in the program locale's form, 112.35 with its
    // separators, and the ISO date form as the alternative.
    return QCoreApplication::translate("Prices", "Her satır tarih;hisse;fiyat olmalı, örneğin %1;GARAN;%2 (tarih %3 biçiminde de olabilir).")
        .arg(formatDate(today, locale), formatMoney(Money::fromDecimalString(u"112.35"), Patterns::Amount, seps), today.toString(Qt::ISODate));
}

PriceImport importPriceFile(Books &books, const QString &path, bool addTable)
{
    const bool missing = !hasPriceTable(books);
    // Without the table and without leave to add it, requirePriceTable throws here, before the
    // file is read.
    if (missing && !addTable)
        requirePriceTable(books);
    PriceImport out;
    try {
        PriceFile file = readPriceFile(books, path);
        out.errors = std::move(file.errors);
        out.refusedLines = file.refusedLines;
        out.lines = int(file.prices.size());
        // Any refused line means nothing is stored and no table is added; the caller gets only the
        // messages and counts, and lines is the number of accepted prices.
        if (out.refusedLines > 0)
            return out;
        // The table comes with the first prices: a file refused adds nothing.
        Database &db = databaseOf(books);
        TransactionScope scope(db, {});
        // The table is created inside this transaction before storePrices runs, so the table check
        // in storePrices passes and a failed store adds no table either.
        if (missing) {
            for (const QString &sql : schema::createPriceTableStatements(db.engine()))
                db.exec(sql);
            out.tableAdded = true;
        }
        out.stored = storePrices(books, file.prices);
        scope.commit();
    } catch (const std::bad_alloc &) {
        outOfMemory(path);
    }
    return out;
}
