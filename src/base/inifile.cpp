#include "base/inifile.h"

#include "base/error.h"
#include "base/filelock.h"
#include "base/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <optional>

namespace {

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

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Where the value that begins at begin (after the blanks that follow "=") ends: before a ';'
// outside quotes, or at the end of the line, without the blanks before either. A backslash takes
// the character after it along, so an escaped quote neither opens nor closes a quoted part.
qsizetype valueEnd(const QByteArray &line, qsizetype begin)
{
    bool quoted = false;
    qsizetype end = begin;
    for (qsizetype i = begin; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '\\') {
            i = std::min(i + 1, line.size() - 1);
            end = i + 1;
        } else if (c == '"') {
            quoted = !quoted;
            end = i + 1;
        } else if (!quoted && c == ';') {
            break;
        } else if (quoted || !isBlank(c)) {
            end = i + 1;
        }
    }
    return end;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text of a value as escapedValue writes it: quotes left out, escapes read, a leading "@@"
// as "@". Only \\, \" and \xhh are escapes: a backslash before any other character stays with it,
// as written, so that a Windows path typed into the file ("C:\Users\tolga\Master.db") reads as
// it stands rather than with a tab or a line break in it.
QString unescapedValue(const QByteArray &raw)
{
    QString text;
    QByteArray utf8; // bytes not yet decoded: a multi-byte letter is decoded whole
    const auto flush = [&] {
        text += QString::fromUtf8(utf8);
        utf8.clear();
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '"')
            continue;
        if (c != '\\' || i + 1 == raw.size()) {
            utf8 += c;
            continue;
        }
        const char next = raw.at(++i);
        switch (next) {
        case '"':
        case '\\':
            utf8 += next;
            break;
        case 'x': {
            uint code = 0;
            qsizetype digits = 0;
            while (i + 1 < raw.size() && hexValue(raw.at(i + 1)) >= 0 && code <= 0xFFF) {
                code = code * 16 + uint(hexValue(raw.at(++i)));
                ++digits;
            }
            if (digits == 0) {
                utf8 += "\\x";
            } else {
                flush();
                text += QChar(char16_t(code));
            }
            break;
        }
        default:
            utf8 += '\\';
            utf8 += next;
        }
    }
    flush();
    if (text.startsWith(QLatin1StringView("@@")))
        text.remove(0, 1);
    return text;
}

struct Escaped
{
    QByteArray text;
    bool quoted = false;
};

// The value as QSettings writes a text: a leading "@" doubled (it marks a typed value), special
// characters escaped, and the whole in quotes where a reader would otherwise split it at a comma,
// end it at a semicolon or lose its outer blanks.
Escaped escapedValue(const QString &value)
{
    Escaped out;
    const QByteArray utf8 = (value.startsWith(u'@') ? u'@' + value : value).toUtf8();
    bool hexBefore = false; // a \x escape was just written: a hex digit next must be escaped too
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (hexBefore && hexDigit) {
            out.text += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        hexBefore = false;
        switch (c) {
        case ';':
        case ',':
        case '=':
            out.quoted = true;
            out.text += c;
            break;
        case '"':
        case '\\':
            out.text += '\\';
            out.text += c;
            break;
        default:
            // A control character as \xhh, which QSettings reads too (its \t and \n are read as
            // written here).
            if (u <= 0x1F || u == 0x7F) {
                out.text += "\\x" + QByteArray::number(u, 16);
                hexBefore = true;
            } else {
                out.text += c;
            }
        }
    }
    if (!out.text.isEmpty() && (out.text.front() == ' ' || out.text.back() == ' '))
        out.quoted = true;
    if (out.quoted)
        out.text = '"' + out.text + '"';
    return out;
}

} // namespace

IniValues IniValues::parse(const QByteArray &text)
{
    IniValues values;
    QString section = QStringLiteral("General");
    for (const IniLine &l : splitLines(text)) {
        const QByteArray &line = l.text;
        if (const auto name = sectionOf(line)) {
            section = QString::fromUtf8(*name);
            continue;
        }
        const QByteArray trimmed = line.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        const QByteArray key = line.left(equals).trimmed();
        if (key.isEmpty())
            continue;
        qsizetype begin = equals + 1;
        while (begin < line.size() && isBlank(line.at(begin)))
            ++begin;
        values.m_values.insert(section + u'/' + QString::fromUtf8(key),
                               unescapedValue(line.mid(begin, valueEnd(line, begin) - begin)));
    }
    return values;
}

IniValues IniValues::read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    // A settings file is a few lines: what is not a plain file (a folder, a pipe, a device) is
    // refused before it is opened, so that reading it cannot wait or run on forever.
    if (!info.isFile())
        throw VelmorError(QCoreApplication::translate("IniFile", "\"%1\" ayar dosyası okunamadı: düz bir dosya değil. Bu adı taşıyan klasörü ya da aygıtı kaldırın ya da yerine bir ayar dosyası koyun.").arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VelmorError(info.isReadable()
                              ? QCoreApplication::translate("IniFile", "\"%1\" ayar dosyası açılamadı.").arg(shown)
                              : QCoreApplication::translate("IniFile", "\"%1\" ayar dosyası okunamadı: okuma izni yok. Dosyaya okuma izni verip yeniden deneyin.").arg(shown));
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw VelmorError(QCoreApplication::translate("IniFile", "\"%1\" ayar dosyası okunamadı: disk okunamıyor.").arg(shown));
    return parse(text);
}

QByteArray withIniValue(const QByteArray &text, const QByteArray &section, const QByteArray &key, const QString &value)
{
    const Escaped escaped = escapedValue(value);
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
        while (begin < line.size() && isBlank(line.at(begin)))
            ++begin;
        const qsizetype end = valueEnd(line, begin);
        const bool quoted = begin < end && line.at(begin) == '"';
        line.replace(begin, end - begin, quoted && !escaped.quoted ? '"' + escaped.text + '"' : escaped.text);
        changed = true;
    }
    if (!changed) {
        const QByteArray entry = key + '=' + escaped.text;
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
    result.reserve(text.size() + escaped.text.size() + section.size() + key.size() + 8);
    for (const IniLine &line : std::as_const(lines))
        result += line.text + line.ending;
    return result;
}

void saveIniValue(const QString &path, const QString &key, const QString &value)
{
    const qsizetype slash = key.indexOf(u'/');
    const QByteArray section = slash < 0 ? QByteArrayLiteral("General") : key.left(slash).toUtf8();
    const QByteArray name = key.mid(slash + 1).toUtf8();
    // The file a link (or a chain of them) names is the one changed; the links stay.
    const QString file = finalLinkTarget(path);
    checkWritableFolder(file);
    const QFileInfo existing(file);
    // Write-protected by its bits, whoever runs the program (the superuser could write it anyway).
    if (existing.exists() && existing.isFile() && (!existing.isWritable() || !(existing.permissions() & QFileDevice::WriteOwner)))
        throw VelmorError(QCoreApplication::translate("IniFile", "\"%1\" ayar dosyası yazmaya karşı korumalı (salt okunur); değiştirilmedi. "
                                                                  "Dosyanın yazma korumasını kaldırıp yeniden deneyin.")
                              .arg(QDir::toNativeSeparators(existing.absoluteFilePath())));
    const FileLock lock(file);
    SafeFileName out(file);
    QByteArray text;
    {
        QFile old(out.path());
        if (old.exists()) {
            if (!old.open(QIODevice::ReadOnly))
                throwWriteError(file, lastFileError(old));
            text = old.readAll();
            if (old.error() != QFileDevice::NoError)
                throwWriteError(file, lastFileError(old));
        }
    }
    const QByteArray updated = withIniValue(text, section, name, value);
    {
        QFile temp(out.temporaryPath());
        errno = 0;
        if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate) || temp.write(updated) != updated.size()
            || !temp.flush())
            throwWriteError(file, lastFileError(temp));
    }
    reachedSaveStep("written");
    out.commit();
}
