/*
 * Creates and fills a fresh SQLite database for a new portfolio. createNewDatabase checks the
 * target, then builds the schema and the starting rows in one transaction inside a temporary file.
 * It then runs the optional finish callback on that file and only after that gives the file its
 * requested name. fill supplies the rows through prepared statements that are reset between
 * executions.
 */
#include "store/newdatabase.h"

#include "base/safefile.h"

#include "store/database.h"
#include "store/errors.h"
#include "values/money.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void fill(Database &db, bool demo)
{
    // The single tanimlar row. In demo mode it holds a stopaj of 10, a user name and an opening
    // hesap_durumu of 100000; otherwise it holds zeros and empty texts. Both amounts are bound as
    // fixed values with 4 decimals.
    auto param = db.prepare(QStringLiteral(
        "INSERT INTO \"tanimlar\" (\"stopaj\", \"kur\", \"user\", \"pass\", \"hesap_durumu\") VALUES (?, ?, ?, ?, ?)"));
    param->bindFixed(0, Money::fromInt(demo ? 10 : 0).count(), 4);
    param->bindFixed(1, 0, 4);
    param->bindText(2, demo ? QStringLiteral("Ayşe Yılmaz") : QString());
    param->bindText(3, QString());
    param->bindFixed(4, Money::fromInt(demo ? 100000 : 0).count(), 4);
    param->execute();

    auto kind = db.prepare(QStringLiteral("INSERT INTO \"komisyon\" (\"adi\", \"komdeger\") VALUES (?, ?)"));
    const struct { const char *name; double rate; } kinds[] = {
        {"Standart", 0.002},
        {"İndirimli", 0.0015},
        {"Komisyonsuz", 0.0},
    };
    // Each kind reuses the one statement, and reset readies it for the next row.
    for (const auto &k : kinds) {
        kind->bindText(0, QString::fromUtf8(k.name));
        kind->bindReal(1, k.rate);
        kind->execute();
        kind->reset();
    }

    // Without demo the database ends here, with the parameter row and the three commission kinds.
    if (!demo)
        return;
    // Demo stocks start with zero lots and zero buy and sell prices.
    auto stock = db.prepare(QStringLiteral(
        "INSERT INTO \"hisse\" (\"hisse\", \"hisse_aciklama\", \"lot_adet\", \"alis_fiyat\", \"satis_fiyat\") VALUES (?, ?, 0, 0, 0)"));
    const struct { const char *code; const char *description; } stocks[] = {
        {"AKBNK", "Akbank"},
        {"ASELS", "Aselsan"},
        {"GARAN", "Garanti Bankası"},
        {"THYAO", "Türk Hava Yolları"},
        {"TUPRS", "Tüpraş"},
    };
    for (const auto &s : stocks) {
        stock->bindText(0, QString::fromUtf8(s.code));
        stock->bindText(1, QString::fromUtf8(s.description));
        stock->execute();
        stock->reset();
    }
}

} // namespace

void createNewDatabase(const QString &path, bool demo, const std::function<void(const QString &)> &finish)
{
    const QFileInfo target(path);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    // isSymLink is asked as well, so a link whose target is missing, which exists() reports as
    // absent, is still refused.
    if (target.exists() || target.isSymLink())
        throw DataError(QCoreApplication::translate("NewDatabase", "Dosya zaten var, üzerine yazılmadı: %1").arg(shown));
    if (!target.absoluteDir().exists())
        throw DataError(QCoreApplication::translate("NewDatabase", "Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(target.absolutePath())));

    // Built under a temporary name of its own and renamed at the end, so a failure (a full disk
    // half-way, a killed process) leaves no half database and the name never holds an unfinished one.
    NewFile file(target.absoluteFilePath(), NewFile::Temporary::NameOnly);
    {
        // db lives in its own block, so the database is closed before finish sees the file and
        // before the file is renamed.
        auto db = Database::createSqlite(file.temporaryPath());
        db->begin();
        db->createSchema();
        fill(*db, demo);
        db->commit();
    }
    if (finish)
        finish(file.temporaryPath());
    // Reached only when every step above has returned; a throw from any of them skips the rename.
    file.commit();
}
