/*
 * Reads and validates the updater's INI settings and writes back the installed version. load
 * checks that the file exists, reads it through IniValues and fills host, user, remote file,
 * publisher key, port and installed version. It throws an UpdateError naming the file on the first
 * value it cannot accept, and takes the password only when platform::othersMayRead says nobody
 * else can read the file. recordInstalledVersion changes a single key through saveIniValue. Two
 * helpers keep the remote file name to one plain name and render it printably for messages.
 */
#include "updatersettings.h"

#include "base/inifile.h"
#include "base/platform.h"
#include "programfiles.h"
#include "signature.h"
#include "velmor_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>


namespace {

// A name that the server resolves inside downloads/updates and that is used beside the program
// as it stands: no folder of any kind, no way up, nothing unprintable.
bool isPlainFileName(const QString &name)
{
    // "." and ".." are refused outright; other dot names such as "..." hold no separator and pass.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Both slashes and the colon, the drive marker on Windows, are refused, as are control,
        // format and line or paragraph separator characters. An empty name passes here, but load
        // never passes one.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

// The name as it can be shown in a message: what cannot be printed as its code.
QString shownName(const QString &name)
{
    QString shown;
    for (const QChar c : name) {
        // A character that is not printable becomes \x and its hex code with at least two digits:
        // a tab gives \x09 and U+2028 gives \x2028.
        if (c.isPrint())
            shown += c;
        else
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return shown;
}

} // namespace

QString UpdaterSettings::defaultPath()
{
    // The name is relative, so it resolves against the current directory.
    return QStringLiteral("Guncelle.ini");
}

UpdaterSettings UpdaterSettings::load(const QString &path)
{
    // The absolute native path is computed first, so every message below names the file the same
    // way, even when it does not exist.
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(path);
    if (!info.exists())
        throw UpdateError(QCoreApplication::translate("UpdaterSettings",
                                                      "Güncelleme ayarları bulunamadı: %1 yok.\n\n"
                                                      "Güncelleme için bu dosyayı programın klasöründe oluşturun: [server] bölümünde "
                                                      "güncelleme sunucusunun adı (host), kullanıcı adı (user) ve parolası (password), "
                                                      "[publisher] bölümünde yayıncının açık anahtarı (key) yazılı olmalı. Bu bilgileri "
                                                      "programı aldığınız yerden isteyin.")
                              .arg(shown));
    IniValues ini;
    try {
        ini = IniValues::read(path);
    } catch (const VelmorError &e) {
        // A reading error from the INI layer keeps its text but becomes an UpdateError, the type
        // every failure of load carries.
        throw UpdateError(e.message());
    }

    UpdaterSettings settings;
    settings.path = path;
    // Host, file, key, port and version are trimmed; user and password are taken as written, so
    // blanks in them count.
    settings.host = ini.value(QStringLiteral("server/host")).trimmed();
    settings.user = ini.value(QStringLiteral("server/user"));
    settings.remoteFile = ini.value(QStringLiteral("server/file")).trimmed();
    // An empty or missing server/file falls back to this platform's local program name, which is
    // then checked like any other value.
    if (settings.remoteFile.isEmpty())
        settings.remoteFile = ProgramFiles::forPlatform().program;
    if (!isPlainFileName(settings.remoteFile)) {
        throw UpdateError(QCoreApplication::translate("UpdaterSettings",
                                                      "%1: server/file yalnız bir dosya adı olabilir (\"%2\"): klasör "
                                                      "ayırıcısı (/, \\, :), \"..\" ya da denetim karakteri içeremez. "
                                                      "Dosya sunucudaki downloads/updates klasöründen alınır; "
                                                      "örneğin file=%3 yazın.")
                              .arg(shown, shownName(settings.remoteFile), ProgramFiles::forPlatform().program));
    }
    settings.publisherKey = ini.value(QStringLiteral("publisher/key")).trimmed();

    const QString port = ini.value(QStringLiteral("server/port")).trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        const uint number = port.toUInt(&ok);
        // The port must be a whole number from 1 to 65535, so "0", "70000" and "21a" are refused;
        // left empty, the default 21 stays.
        if (!ok || number == 0 || number > 65535)
            throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1: server/port geçerli bir kapı numarası değil.").arg(shown));
        settings.port = static_cast<quint16>(number);
    }

    if (settings.host.isEmpty())
        throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1: güncelleme sunucusunun adı (server/host) yazılı değil.").arg(shown));
    if (settings.publisherKey.isEmpty())
        throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1: yayıncının açık anahtarı (publisher/key) yazılı değil.").arg(shown));
    // The key is parsed only to validate it: the result is dropped and the text kept, and the
    // window parses it again when the update starts. A bad key throws parse's own UpdateError.
    PublisherKey::parse(settings.publisherKey);

    const QString version = ini.value(QStringLiteral("installed/version")).trimmed();
    settings.installedVersion = parseVersion(version.isEmpty() ? QStringLiteral(VELMOR_FILE_VERSION) : version);
    if (settings.installedVersion.isNull())
        throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1: kurulu sürüm (installed/version) geçerli değil.").arg(shown));

    // The permission check runs only when a password key exists. A password in a file others can
    // read stops loading instead of being ignored.
    if (ini.contains(QStringLiteral("server/password"))) {
        if (platform::othersMayRead(path)) {
#ifdef Q_OS_WIN
            // Windows gives a file the access rights of its folder: the user's profile folder is
            // the one only its user reads.
            throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1 dosyasını başka kullanıcılar da okuyabiliyor; FTP parolası bu dosyadan "
                                             "okunmaz. Parola yazılı ayar dosyası kullanıcı klasörünüzün (%2) içinde durmalı.")
                                  .arg(shown, QDir::toNativeSeparators(qEnvironmentVariable("USERPROFILE"))));
#else
            throw UpdateError(QCoreApplication::translate("UpdaterSettings", "%1 dosyasını başka kullanıcılar da okuyabiliyor; FTP parolası bu dosyadan "
                                             "okunmaz. Dosyayı yalnız sahibi okuyabilmeli (chmod 600).")
                                  .arg(shown));
#endif
        }
        settings.password = ini.value(QStringLiteral("server/password"));
    }
    return settings;
}

void UpdaterSettings::recordInstalledVersion(const QString &path, const QVersionNumber &version)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const auto failed = [&] {
        return UpdateError(QCoreApplication::translate("UpdaterSettings", "Kurulu sürüm %1 dosyasına yazılamadı.").arg(shown));
    };
    // Only the version line changes; the file is otherwise the user's, comments, order, quotes
    // and all, and keeps its permissions (it may hold the FTP password).
    if (!QFileInfo(path).isFile())
        throw failed();
    // A missing path or a directory is refused before anything is written, and any error from
    // saveIniValue becomes the same message naming the file.
    try {
        saveIniValue(path, QStringLiteral("installed/version"), version.toString());
    } catch (const VelmorError &) {
        throw failed();
    }
}
