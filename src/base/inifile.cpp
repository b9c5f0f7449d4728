#include "base/inifile.h"

#include "base/filelock.h"
#include "base/safefile.h"

#include <QFile>
#include <QList>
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
        case '\a': out.text += "\\a"; break;
        case '\b': out.text += "\\b"; break;
        case '\f': out.text += "\\f"; break;
        case '\n': out.text += "\\n"; break;
        case '\r': out.text += "\\r"; break;
        case '\t': out.text += "\\t"; break;
        case '\v': out.text += "\\v"; break;
        default:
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
    checkWritableFolder(path);
    const FileLock lock(path);
    SafeFileName out(path);
    QByteArray text;
    {
        QFile old(out.path());
        if (old.exists()) {
            if (!old.open(QIODevice::ReadOnly))
                throwWriteError(path, old.errorString());
            text = old.readAll();
            if (old.error() != QFileDevice::NoError)
                throwWriteError(path, old.errorString());
        }
    }
    const QByteArray updated = withIniValue(text, section, name, value);
    {
        QFile temp(out.temporaryPath());
        if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate) || temp.write(updated) != updated.size()
            || !temp.flush())
            throwWriteError(path, temp.errorString());
    }
    reachedSaveStep("written");
    out.commit();
}
