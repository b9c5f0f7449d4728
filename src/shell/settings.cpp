#include "shell/settings.h"

namespace {

const QString databaseKey = QStringLiteral("velmor/database");
const QString webKey = QStringLiteral("velmor/web");

} // namespace

VelmorSettings::VelmorSettings(const QString &path) : m_settings(path, QSettings::IniFormat)
{
}

QString VelmorSettings::defaultPath()
{
    return QStringLiteral("Velmor.ini");
}

QString VelmorSettings::database() const
{
    const QString value = m_settings.value(databaseKey).toString().trimmed();
    return value.isEmpty() ? QStringLiteral("Master.db") : value;
}

void VelmorSettings::setDatabase(const QString &setting)
{
    m_settings.setValue(databaseKey, setting);
    m_settings.sync();
}

QUrl VelmorSettings::webAddress() const
{
    const QString value = m_settings.value(webKey).toString().trimmed();
    return QUrl(value.isEmpty() ? QStringLiteral("https://www.kelvano.com.tr") : value, QUrl::StrictMode);
}

void VelmorSettings::setWebAddress(const QUrl &address)
{
    m_settings.setValue(webKey, address.toString());
    m_settings.sync();
}
