/*
 * Holds the engine-independent parts of the store. Statement's date readers sit on top of the
 * engines' text readers. parseFixed and busyMessage are shared helpers for both engines.
 * Database's entry points also live here. open routes a PostgreSQL setting to the server engine
 * and otherwise opens an existing SQLite file; a missing file is a DataError, with a hint when a
 * same-named .mdb lies beside it. columnsOf and createSchema run SQL supplied by the engine
 * (columnsQuery, createStatements) through prepare and exec.
 */
#include "store/database.h"
#include "store/databaseengines.h"

#include "base/databasesetting.h"

#include "store/errors.h"
#include "values/money.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

QString dateError(std::string_view text)
{
    return QCoreApplication::translate("Database", "Veritabanındaki tarih okunamadı: \"%1\"").arg(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

} // namespace

// storedate::fromText decides what counts as a date. Text it rejects becomes a DataError that
// quotes the text.
qint64 Statement::dateTimeValue(int i)
{
    const auto text = utf8Value(i);
    const auto v = storedate::fromText(text);
    if (!v)
        throw DataError(dateError(text));
    return *v;
}

// Unlike dateTimeValue, this never throws for a bad value. It returns false and leaves out
// unchanged both when readText refuses the column and when the text is no date.
bool Statement::readDateTime(int i, qint64 &out)
{
    std::string_view text;
    if (!readText(i, text))
        return false;
    const auto v = storedate::fromText(text);
    if (!v)
        return false;
    out = *v;
    return true;
}

// ---------------------------------------------------------------------------------------------
// What both engines use

namespace dbengine {

// The text is read through Money, which counts ten-thousandths, so decimals 4 is its count as it
// stands. Fewer decimals divide by 10^(4-decimals). For example, with decimals 0 the scale is
// 10000: "12.0000" gives a count of 120000 and returns 12, while "12.5" gives 125000, leaves a
// remainder of 5000 and throws DataError.
qint64 parseFixed(std::string_view text, int decimals)
{
    const QString qtext = QString::fromLatin1(text.data(), qsizetype(text.size()));
    if (decimals == 4)
        return Money::fromDecimalString(qtext).count();
    const Money m = Money::fromDecimalString(qtext);
    qint64 scale = 1;
    for (int i = decimals; i < 4; ++i)
        scale *= 10;
    if (m.count() % scale != 0)
        throw DataError(QCoreApplication::translate("Database", "Veritabanındaki \"%1\" değeri tam sayı olmalıydı.").arg(qtext));
    return m.count() / scale;
}

QString busyMessage(const QString &text)
{
    return QCoreApplication::translate("Database", "Veritabanı başka bir program tarafından kilitlenmiş; işlem yapılamadı. (%1)").arg(text);
}

} // namespace dbengine

// ---------------------------------------------------------------------------------------------
// Opening

std::unique_ptr<Database> Database::open(const QString &given)
{
    // The given text is read through DatabaseSetting. isPostgres sends it to the server engine,
    // and any other setting is treated as a file path.
    const DatabaseSetting database(given);
    const QString &setting = database.text();
    if (database.isPostgres())
        return dbengine::openPostgres(setting);
    const QFileInfo info(setting);
    if (!info.exists()) {
        // A mistyped address is taken for a file name: its password is not shown.
        QString message = QCoreApplication::translate("Database", "Veritabanı dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        // Books kept in the older Jet file can be brought over with one command.
        const QString jet = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".mdb"));
        // The import hint is added only when a file with the same base name and .mdb extension
        // exists in the same directory. The --database option is left out of the suggested command
        // when the missing file has the default name.
        if (QFileInfo::exists(jet))
            message += QCoreApplication::translate("Database", "\n\nBu klasörde %1 var. Kayıtlarınızı aktarmak için şu komutu çalıştırın:\n"
                                      "Velmor import-mdb %1%2")
                           .arg(QFileInfo(jet).fileName(),
                                info.fileName() == DatabaseSetting::defaultFile() ? QString()
                                                                                 : QStringLiteral(" --database ") + info.fileName());
        throw DataError(DatabaseSetting::withoutPassword(message));
    }
    // false: the file was just seen to exist and is opened, never created.
    return dbengine::openSqlite(setting, false);
}

std::unique_ptr<Database> Database::createSqlite(const QString &path)
{
    return dbengine::openSqlite(path, true);
}

std::optional<QStringList> Database::columnsOf(const QString &table)
{
    auto st = prepare(columnsQuery());
    st->bindText(0, table);
    QStringList names;
    while (st->next())
        names << st->textValue(0);
    // An empty result is taken as "no such table"; a table that returned no column names would
    // read the same way.
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

void Database::createSchema()
{
    // Each statement runs through exec in turn. No transaction is opened here, so one that fails
    // leaves the earlier ones applied.
    for (const QString &sql : schema::createStatements(engine()))
        exec(sql);
}
