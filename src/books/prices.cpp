#include "books/prices.h"

#include "books/analysisrun.h"
#include "books/books.h"
#include "books/ledger.h"
#include "store/database.h"
#include "values/celltext.h"
#include "store/errors.h"
#include "values/numberformat.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <map>
#include <optional>

namespace {

Database &databaseOf(Books &books)
{
    return books.portfolio().database();
}

void requirePriceTable(Books &books)
{
    if (!hasPriceTable(books))
        throw ValueError(QCoreApplication::translate("Prices", "Bu veritabanında kapanış fiyatları tablosu yok."));
}

// The stock list's codes, and the same with A to Z lower-cased for codes typed in another case.
class StockList
{
public:
    explicit StockList(Database &db)
    {
        auto query = db.prepare(QStringLiteral("SELECT \"hisse\" FROM \"hisse\" WHERE \"hisse\" IS NOT NULL"));
        while (query->next()) {
            const QString code = query->textValue(0);
            m_codes.insert(code, code);
            m_folded.insert(lowerAsciiLetters(code), code);
        }
    }

    // The list's own spelling of the code, or nothing when the list does not hold it.
    QString find(const QString &code) const
    {
        if (const auto it = m_codes.constFind(code); it != m_codes.cend())
            return *it;
        return m_folded.value(lowerAsciiLetters(code));
    }

private:
    QHash<QString, QString> m_codes;
    QHash<QString, QString> m_folded;
};

} // namespace

bool hasPriceTable(Books &books)
{
    return databaseOf(books).columnsOf(QLatin1StringView(schema::fiyat().name)).has_value();
}

void addPriceTable(Books &books)
{
    if (hasPriceTable(books))
        return;
    Database &db = databaseOf(books);
    TransactionScope scope(db, {});
    for (const QString &sql : schema::createPriceTableStatements(db.engine()))
        db.exec(sql);
    scope.commit();
}

StoredCount storePrices(Books &books, const std::vector<ClosingPrice> &prices)
{
    requirePriceTable(books);
    Database &db = databaseOf(books);
    const StockList stocks(db);
    for (const ClosingPrice &p : prices) {
        if (stocks.find(p.stock) != p.stock)
            throw ValueError(notInStockListMessage(p.stock));
        if (!p.date.isValid())
            throw ValueError(QCoreApplication::translate("Prices", "%1 için tarih yok.").arg(p.stock));
        if (p.price <= Money())
            throw ValueError(QCoreApplication::translate("Prices", "%1 için %2 tarihli fiyat sıfırdan büyük olmalı.").arg(p.stock, p.date.toString(Qt::ISODate)));
    }

    StoredCount count;
    TransactionScope scope(db, {});
    auto find = db.prepare(QStringLiteral("SELECT \"id\", \"fiyat\" FROM \"fiyat\" WHERE \"hisse\" = ? AND \"tarih\" = ?"));
    auto update = db.prepare(QStringLiteral("UPDATE \"fiyat\" SET \"fiyat\" = ? WHERE \"id\" = ?"));
    auto insert = db.prepare(QStringLiteral("INSERT INTO \"fiyat\" (\"hisse\", \"tarih\", \"fiyat\") VALUES (?, ?, ?)"));
    for (const ClosingPrice &p : prices) {
        const qint64 day = storedate::fromDate(p.date);
        find->reset();
        find->bindText(0, p.stock);
        find->bindDateTime(1, day);
        if (find->next()) {
            const qint64 id = find->intValue(0);
            const Money stored = Money::fromCount(find->fixedValue(1, 4));
            if (stored == p.price) {
                ++count.unchanged;
                continue;
            }
            update->reset();
            update->bindFixed(0, p.price.count(), 4);
            update->bindInt(1, id);
            update->execute();
            ++count.replaced;
        } else {
            insert->reset();
            insert->bindText(0, p.stock);
            insert->bindDateTime(1, day);
            insert->bindFixed(2, p.price.count(), 4);
            insert->execute();
            ++count.added;
        }
    }
    scope.commit();
    return count;
}

bool deletePrice(Books &books, const QString &stock, QDate date)
{
    requirePriceTable(books);
    Database &db = databaseOf(books);
    TransactionScope scope(db, {});
    auto remove = db.prepare(QStringLiteral("DELETE FROM \"fiyat\" WHERE \"hisse\" = ? AND \"tarih\" = ?"));
    remove->bindText(0, stock);
    remove->bindDateTime(1, storedate::fromDate(date));
    const bool removed = remove->execute() > 0;
    scope.commit();
    return removed;
}

std::vector<ClosingPrice> storedPrices(Books &books, const QString &stock)
{
    std::vector<ClosingPrice> out;
    if (!hasPriceTable(books))
        return out;
    QString sql = QStringLiteral("SELECT \"hisse\", \"tarih\", \"fiyat\" FROM \"fiyat\"");
    if (!stock.isEmpty())
        sql += QStringLiteral(" WHERE \"hisse\" = ?");
    sql += QStringLiteral(" ORDER BY \"tarih\" DESC, \"hisse\"");
    auto query = databaseOf(books).prepare(sql);
    if (!stock.isEmpty())
        query->bindText(0, stock);
    while (query->next())
        out.push_back({query->textValue(0), storedate::date(query->dateTimeValue(1)), Money::fromCount(query->fixedValue(2, 4))});
    return out;
}

PriceFile readPriceFile(Books &books, const QString &path, QDate today)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası okunamadı: %1 (%2)").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DataError(QCoreApplication::translate("Prices", "Fiyat dosyası okunamadı: %1 (%2)").arg(path, file.errorString()));

    const QLocale locale = programLocale(QLocale());
    const NumberSeparators seps = NumberSeparators::fromLocale(locale);
    const StockList stocks(databaseOf(books));
    PriceFile out;
    // The line each stock and day was first given on, and its price.
    std::map<std::pair<QString, QDate>, std::pair<int, Money>> seen;

    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        QByteArray raw = lines[i];
        if (i == 0 && raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3);
        if (raw.endsWith('\r'))
            raw.chop(1);
        const auto fail = [&](const QString &why) { out.errors << QCoreApplication::translate("Prices", "%1. satır: %2").arg(number).arg(why); };

        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = QString(utf8.decode(raw)).trimmed();
        if (utf8.hasError()) {
            fail(QCoreApplication::translate("Prices", "UTF-8 olarak okunamadı; dosyayı UTF-8 olarak kaydedin."));
            continue;
        }
        if (line.isEmpty())
            continue;
        if (number == 1 && std::none_of(line.begin(), line.end(), [](QChar c) { return c.isDigit(); }))
            continue; // a heading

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
            date = parseDate(dateText, locale);
        } catch (const ValueError &) {
        }
        if (!date.isValid()) {
            fail(QCoreApplication::translate("Prices", "tarih okunamadı: \"%1\".").arg(dateText));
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
            fail(notInStockListMessage(code));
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
            fail(QCoreApplication::translate("Prices", "fiyat okunamadı: \"%1\".").arg(priceText));
            continue;
        }
        if (*price <= Money()) {
            fail(QCoreApplication::translate("Prices", "fiyat sıfırdan büyük olmalı: \"%1\".").arg(priceText));
            continue;
        }
        const auto [it, first] = seen.try_emplace({stock, date}, number, *price);
        if (!first) {
            if (it->second.second != *price)
                fail(QCoreApplication::translate("Prices", "%1 için %2 tarihli fiyat %3. satırda başka bir değerle verilmiş.")
                         .arg(stock, formatDate(date, locale))
                         .arg(it->second.first));
            continue;
        }
        out.prices.push_back({stock, date, *price});
    }
    return out;
}

QString priceLineForm(QDate today)
{
    const QLocale locale = programLocale(QLocale());
    const NumberSeparators seps = NumberSeparators::fromLocale(locale);
    return QCoreApplication::translate("Prices", "Her satır tarih;hisse;fiyat olmalı, örneğin %1;GARAN;%2 (tarih %3 biçiminde de olabilir).")
        .arg(formatDate(today, locale), formatMoney(Money::fromDecimalString(u"112.35"), Patterns::Amount, seps), today.toString(Qt::ISODate));
}

PriceImport importPriceFile(Books &books, const QString &path)
{
    requirePriceTable(books);
    PriceFile file = readPriceFile(books, path);
    PriceImport out;
    out.errors = file.errors;
    out.lines = int(file.prices.size());
    if (out.errors.isEmpty())
        out.stored = storePrices(books, file.prices);
    return out;
}
