#include "databasebackup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <sqlite3.h>

namespace {

constexpr int KeepCount = 10;
const QString StampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

struct Copy
{
    QString path;
    QDateTime taken;
    int sequence = 1;
};

// Velmor's copies of the database, newest first.
QList<Copy> copiesOf(const QFileInfo &database, const QDir &folder)
{
    const QString suffix = database.suffix().isEmpty() ? QString() : u'.' + database.suffix();
    const QRegularExpression pattern(
        QStringLiteral("^%1_(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(?:_(\\d+))?%2$")
            .arg(QRegularExpression::escape(database.completeBaseName()), QRegularExpression::escape(suffix)));
    QList<Copy> copies;
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files)) {
        const auto match = pattern.match(file.fileName());
        const QDateTime taken = match.hasMatch() ? QDateTime::fromString(match.captured(1), StampFormat) : QDateTime();
        if (taken.isValid())
            copies.append({file.absoluteFilePath(), taken, match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) {
        return a.taken != b.taken ? a.taken > b.taken : a.sequence > b.sequence;
    });
    return copies;
}

QString nameFor(const QFileInfo &database, const QString &stamp, int sequence)
{
    QString name = database.completeBaseName() + u'_' + stamp;
    if (sequence > 1)
        name += u'_' + QString::number(sequence);
    if (!database.suffix().isEmpty())
        name += u'.' + database.suffix();
    return name;
}

void copyDatabase(const QString &from, const QString &to)
{
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    const auto fail = [&](const QString &reason) {
        sqlite3_close_v2(source);
        sqlite3_close_v2(target);
        QFile::remove(to);
        throw UpdateError(QCoreApplication::translate("DatabaseBackup", "Veritabanının yedeği alınamadı; program değiştirilmedi.\n%1: %2")
                              .arg(QDir::toNativeSeparators(from), reason));
    };
    if (sqlite3_open_v2(QFile::encodeName(from).constData(), &source, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(source)));
    sqlite3_busy_timeout(source, 5000);
    if (sqlite3_open_v2(QFile::encodeName(to).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(target)));
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        fail(QString::fromUtf8(sqlite3_errmsg(target)));
    // Every page in one step: one read lock on Velmor's file, so the copy is one consistent state.
    int rc = sqlite3_backup_step(backup, -1);
    for (int attempt = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < 50; ++attempt) {
        sqlite3_sleep(100);
        rc = sqlite3_backup_step(backup, -1);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        fail(QString::fromUtf8(sqlite3_errstr(rc)));
    if (finished != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(target)));
    sqlite3_close_v2(source);
    sqlite3_close_v2(target);
}

} // namespace

namespace DatabaseBackup {

QString databaseFile(const QString &velmorIniPath)
{
    const QSettings settings(velmorIniPath, QSettings::IniFormat);
    QString setting = settings.value(QStringLiteral("velmor/database")).toString().trimmed();
    if (setting.isEmpty())
        setting = QStringLiteral("Master.db");
    if (setting.startsWith(QLatin1StringView("postgresql://")) || setting.startsWith(QLatin1StringView("postgres://")))
        return {};
    return QFileInfo(setting).absoluteFilePath();
}

QString beforeSwap(const QString &velmorIniPath)
{
    const QString file = databaseFile(velmorIniPath);
    const QFileInfo database(file);
    if (file.isEmpty() || !database.isFile())
        return {};
    const QDir folder(database.absoluteDir().filePath(QStringLiteral("backups")));
    if (!folder.mkpath(QStringLiteral(".")))
        throw UpdateError(QCoreApplication::translate("DatabaseBackup", "Yedek klasörü oluşturulamadı; program değiştirilmedi: %1").arg(QDir::toNativeSeparators(folder.path())));

    const QString stamp = QDateTime::currentDateTime().toString(StampFormat);
    const QDateTime taken = QDateTime::fromString(stamp, StampFormat);
    QList<Copy> copies = copiesOf(database, folder);
    // Numbers within one second only grow, as Velmor numbers them.
    int sequence = 1;
    for (const Copy &c : copies)
        if (c.taken == taken)
            sequence = std::max(sequence, c.sequence + 1);
    QString target = folder.filePath(nameFor(database, stamp, sequence));
    while (QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral(".part")))
        target = folder.filePath(nameFor(database, stamp, ++sequence));

    // Written under a name no listing takes for a copy, renamed when whole.
    const QString partial = target + QStringLiteral(".part");
    copyDatabase(database.absoluteFilePath(), partial);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw UpdateError(QCoreApplication::translate("DatabaseBackup", "Yedek dosyası kaydedilemedi; program değiştirilmedi: %1").arg(QDir::toNativeSeparators(target)));
    }
    copies = copiesOf(database, folder);
    for (qsizetype i = KeepCount; i < copies.size(); ++i)
        QFile::remove(copies[i].path);
    return target;
}

} // namespace DatabaseBackup
