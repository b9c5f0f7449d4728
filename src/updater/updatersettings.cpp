#include "updatersettings.h"

#include "files/filelock.h"
#include "programfiles.h"
#include "signature.h"
#include "velmor_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace {

QString textValue(const QSettings &settings, const QString &key)
{
    // An unquoted value with commas comes back from an ini file as a list; join it again.
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// A name that the server resolves inside downloads/updates and that is used beside the program
// as it stands: no folder of any kind, no way up, nothing unprintable.
bool isPlainFileName(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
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
        if (c.isPrint())
            shown += c;
        else
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return shown;
}

// One line of an ini file, split where the value begins and ends.
struct IniLine
{
    QByteArray text;   // without its line end
    QByteArray ending; // "\n", "\r\n" or nothing (the last line)
};

QList<IniLine> splitLines(const QByteArray &bytes)
{
    QList<IniLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines.append({bytes.mid(start), {}});
            break;
        }
        const bool crlf = newline > start && bytes.at(newline - 1) == '\r';
        lines.append({bytes.mid(start, newline - start - (crlf ? 1 : 0)), crlf ? QByteArray("\r\n") : QByteArray("\n")});
        start = newline + 1;
    }
    return lines;
}

// The section a header line opens ("[installed]" gives "installed"), or nothing.
std::optional<QByteArray> sectionOf(QByteArray line)
{
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    line = line.trimmed();
    if (!line.startsWith('[') || !line.contains(']'))
        return std::nullopt;
    return line.mid(1, line.indexOf(']') - 1).trimmed();
}

} // namespace

QByteArray withIniValue(const QByteArray &text, const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    QList<IniLine> lines = splitLines(text);
    const QByteArray ending = !lines.isEmpty() && lines.first().ending == "\r\n" ? QByteArray("\r\n") : QByteArray("\n");
    bool inSection = false;
    bool changed = false;
    qsizetype firstHeader = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray &line = lines[i].text;
        if (const auto name = sectionOf(line)) {
            inSection = *name == section;
            if (inSection && firstHeader < 0)
                firstHeader = i;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        const QByteArray trimmed = line.trimmed();
        if (!inSection || equals < 0 || trimmed.startsWith(';') || trimmed.startsWith('#')
            || line.left(equals).trimmed() != key)
            continue;
        // The value runs from after the blanks that follow "=" to the blanks before a comment
        // or the end; what stands around it stays. A quoted value stays quoted.
        qsizetype begin = equals + 1;
        while (begin < line.size() && (line.at(begin) == ' ' || line.at(begin) == '\t'))
            ++begin;
        qsizetype end = begin;
        bool quoted = false;
        if (begin < line.size() && line.at(begin) == '"') {
            quoted = true;
            const qsizetype close = line.indexOf('"', begin + 1);
            end = close < 0 ? line.size() : close + 1;
        } else {
            while (end < line.size() && line.at(end) != ';')
                ++end;
            while (end > begin && (line.at(end - 1) == ' ' || line.at(end - 1) == '\t'))
                --end;
        }
        line.replace(begin, end - begin, quoted ? '"' + value + '"' : value);
        changed = true;
    }
    if (!changed) {
        const QByteArray entry = key + '=' + value;
        if (firstHeader >= 0) {
            lines.insert(firstHeader + 1, {entry, ending});
            if (lines.at(firstHeader).ending.isEmpty())
                lines[firstHeader].ending = ending;
        } else {
            if (!lines.isEmpty() && lines.last().ending.isEmpty())
                lines.last().ending = ending;
            if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
                lines.append({{}, ending});
            lines.append({'[' + section + ']', ending});
            lines.append({entry, ending});
        }
    }
    QByteArray result;
    result.reserve(text.size() + value.size() + section.size() + key.size() + 8);
    for (const IniLine &line : std::as_const(lines))
        result += line.text + line.ending;
    return result;
}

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
    if (!isPlainFileName(settings.remoteFile)) {
        throw UpdateError(QCoreApplication::translate("UpdaterSettings",
                                                      "%1: server/file yalnız bir dosya adı olabilir (\"%2\"): klasör "
                                                      "ayırıcısı (/, \\, :), \"..\" ya da denetim karakteri içeremez. "
                                                      "Dosya sunucudaki downloads/updates klasöründen alınır; "
                                                      "örneğin file=Velmor yazın.")
                              .arg(shown, shownName(settings.remoteFile)));
    }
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
    // Only the version line changes; the file is otherwise the user's, comments, order, quotes
    // and all. The new file is made beside the old one and renamed over it: cut short anywhere,
    // the old settings stay whole. Saves take turns on a lock of the file itself, so the
    // temporary name can be fixed and a leftover of a killed save is simply written over.
    const FileLock lock(path);
    QByteArray text;
    {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            throw failed();
        text = old.readAll();
        if (old.error() != QFileDevice::NoError)
            throw failed();
    }
    const QByteArray updated = withIniValue(text, "installed", "version", version.toString().toLatin1());
    const QString temporary = path + QStringLiteral(".tmp");
    {
        QFile temp(temporary);
        // Private from the start: the file may hold the FTP password.
        if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || temp.write(updated) != updated.size() || !temp.flush()) {
            temp.close();
            QFile::remove(temporary);
            throw failed();
        }
    }
    reachedSwapStep("written");
    replaceFileDurably(temporary, path);
}
