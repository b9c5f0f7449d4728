#include "shell/settings.h"

#include "base/databasesetting.h"
#include "base/error.h"
#include "base/inifile.h"

namespace {

const QString webKey = QStringLiteral("velmor/web");
const QString languageKey = QStringLiteral("velmor/language");

} // namespace

VelmorSettings::VelmorSettings(const QString &path) : m_path(path)
{
}

// Read afresh each time: a save puts a new file in place of the one read before. A file that
// cannot be read gives the defaults here; the database setting refuses it (DatabaseSetting).
QString VelmorSettings::text(const QString &key) const
{
    try {
        return IniValues::read(m_path).value(key).trimmed();
    } catch (const VelmorError &) {
        return QString();
    }
}

QString VelmorSettings::defaultPath()
{
    return QStringLiteral("Velmor.ini");
}

QString VelmorSettings::database() const
{
    return DatabaseSetting::fromSettingsFile(m_path).text();
}

void VelmorSettings::setDatabase(const QString &setting)
{
    saveIniValue(m_path, DatabaseSetting::settingsKey(), setting);
}

QUrl VelmorSettings::webAddress() const
{
    const QString value = text(webKey);
    return QUrl(value.isEmpty() ? QStringLiteral("https://www.kelvano.com.tr") : value, QUrl::StrictMode);
}

void VelmorSettings::setWebAddress(const QUrl &address)
{
    saveIniValue(m_path, webKey, address.toString());
}

QString VelmorSettings::language() const
{
    return text(languageKey);
}

void VelmorSettings::setLanguage(const QString &language)
{
    saveIniValue(m_path, languageKey, language);
}
