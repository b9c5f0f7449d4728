#include "updatersettings.h"

#include "files/filelock.h"
#include "programfiles.h"
#include "signature.h"
#include "velmor_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString textValue(const QSettings &settings, const QString &key)
{
    // An unquoted value with commas comes back from an ini file as a list; join it again.
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

QString UpdaterSettings::defaultPath()
{
    return QStringLiteral("Guncelle.ini");
}

UpdaterSettings UpdaterSettings::load(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(path);
    if (!info.exists())
        throw UpdateError(QCoreApplication::translate("UpdaterSettings", "Ayar dosyası bulunamadı: %1").arg(shown));
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw UpdateError(QCoreApplication::translate("UpdaterSettings", "Ayar dosyası okunamadı: %1").arg(shown));

    UpdaterSettings settings;
    settings.path = path;
    settings.host = textValue(ini, QStringLiteral("server/host")).trimmed();
    settings.user = textValue(ini, QStringLiteral("server/user"));
    settings.remoteFile = textValue(ini, QStringLiteral("server/file")).trimmed();
    if (settings.remoteFile.isEmpty())
        settings.remoteFile = ProgramFiles::forPlatform().program;
    settings.publisherKey = textValue(ini, QStringLiteral("publisher/key")).trimmed();

    const QString port = textValue(ini, QStringLiteral("server/port")).trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        const uint number = port.toUInt(&ok);
        if (!ok || number == 0 || number > 65535)
            throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1: server/port geçerli bir kapı numarası değil.").arg(shown));
        settings.port = static_cast<quint16>(number);
    }

    if (settings.host.isEmpty())
        throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1: güncelleme sunucusunun adı (server/host) yazılı değil.").arg(shown));
    if (settings.publisherKey.isEmpty())
        throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1: yayıncının açık anahtarı (publisher/key) yazılı değil.").arg(shown));
    PublisherKey::parse(settings.publisherKey);

    const QString version = textValue(ini, QStringLiteral("installed/version")).trimmed();
    settings.installedVersion = parseVersion(version.isEmpty() ? QStringLiteral(VELMOR_FILE_VERSION) : version);
    if (settings.installedVersion.isNull())
        throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1: kurulu sürüm (installed/version) geçerli değil.").arg(shown));

    if (ini.contains(QStringLiteral("server/password"))) {
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (QFile::permissions(path) & others) {
            throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1 dosyasını başka kullanıcılar da okuyabiliyor; FTP parolası bu dosyadan "
                                             "okunmaz. Dosyayı yalnız sahibi okuyabilmeli (chmod 600).")
                                  .arg(shown));
        }
        settings.password = textValue(ini, QStringLiteral("server/password"));
    }
    return settings;
}

void UpdaterSettings::recordInstalledVersion(const QString &path, const QVersionNumber &version)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const auto failed = [&] {
        return UpdateError(QCoreApplication::translate("UpdaterSettings", "Kurulu sürüm %1 dosyasına yazılamadı.").arg(shown));
    };
    // The new file is made beside the old one and renamed over it: cut short anywhere, the old
    // settings stay whole. Saves take turns on a lock of the file itself, so the temporary name
    // can be fixed and a leftover of a killed save is simply written over.
    const FileLock lock(path);
    const QString temporary = path + QStringLiteral(".tmp");
    // What a killed save left of QSettings' own writing of the temporary.
    const QFileInfo temporaryInfo(temporary);
    const QDir folder = temporaryInfo.absoluteDir();
    for (const QString &name : folder.entryList({temporaryInfo.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    {
        QFile old(path);
        QFile temp(temporary);
        // Private from the start: the file may hold the FTP password.
        if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !old.open(QIODevice::ReadOnly))
            throw failed();
        const QByteArray text = old.readAll();
        if (temp.write(text) != text.size() || !temp.flush())
            throw failed();
    }
    reachedSwapStep("copied");
    {
        QSettings ini(temporary, QSettings::IniFormat);
        ini.setValue(QStringLiteral("installed/version"), version.toString());
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw failed();
    }
    reachedSwapStep("written");
    replaceFileDurably(temporary, path);
}
