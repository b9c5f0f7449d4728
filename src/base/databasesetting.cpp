#include "base/databasesetting.h"

#include "base/inifile.h"

#include <QFileInfo>
#include <QRegularExpression>

QString DatabaseSetting::settingsKey()
{
    return QStringLiteral("velmor/database");
}

QString DatabaseSetting::defaultFile()
{
    return QStringLiteral("Master.db");
}

QString DatabaseSetting::passwordFile()
{
#ifdef Q_OS_WIN
    return QStringLiteral("%APPDATA%\\postgresql\\pgpass.conf");
#else
    return QStringLiteral("~/.pgpass");
#endif
}

DatabaseSetting::DatabaseSetting(const QString &setting) : m_text(setting.trimmed())
{
    if (m_text.isEmpty())
        m_text = defaultFile();
}

DatabaseSetting DatabaseSetting::fromSettingsFile(const QString &iniPath)
{
    return DatabaseSetting(IniValues::read(iniPath).value(settingsKey()).trimmed());
}

bool DatabaseSetting::isPostgres() const
{
    return m_text.startsWith(QLatin1StringView("postgresql:"), Qt::CaseInsensitive)
           || m_text.startsWith(QLatin1StringView("postgres:"), Qt::CaseInsensitive);
}

QString DatabaseSetting::withoutPassword(const QString &text)
{
    // scheme:, any slashes, a user name, ':', the password, '@'. A scheme has two letters at
    // least: "C:" begins a Windows path, and a mistyped address shown as a file name has its
    // slashes turned into backslashes there.
    static const QRegularExpression userAndPassword(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]+:[/\\\\]*[^/\\\\@:\\s]*):[^@\\s]*@"));
    QString shown = text;
    return shown.replace(userAndPassword, QStringLiteral("\\1:***@"));
}

QString DatabaseSetting::filePath() const
{
    return isPostgres() ? QString() : QFileInfo(m_text).absoluteFilePath();
}
