#include "base/databasesetting.h"

#include "base/inifile.h"

#include <QFileInfo>

QString DatabaseSetting::settingsKey()
{
    return QStringLiteral("velmor/database");
}

QString DatabaseSetting::defaultFile()
{
    return QStringLiteral("Master.db");
}

DatabaseSetting::DatabaseSetting(const QString &setting) : m_text(setting.isEmpty() ? defaultFile() : setting)
{
}

DatabaseSetting DatabaseSetting::fromSettingsFile(const QString &iniPath)
{
    return DatabaseSetting(IniValues::read(iniPath).value(settingsKey()).trimmed());
}

bool DatabaseSetting::isPostgres() const
{
    return m_text.startsWith(QLatin1StringView("postgresql://")) || m_text.startsWith(QLatin1StringView("postgres://"));
}

QString DatabaseSetting::filePath() const
{
    return isPostgres() ? QString() : QFileInfo(m_text).absoluteFilePath();
}
