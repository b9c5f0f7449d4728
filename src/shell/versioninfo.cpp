/*
 * Returns the version strings that the generated header defines as literals.
 */
#include "shell/versioninfo.h"

#include "velmor_version.h"

QString VersionInfo::fileVersion()
{
    return QStringLiteral(VELMOR_FILE_VERSION);
}

QString VersionInfo::productVersion()
{
    return QStringLiteral(VELMOR_PRODUCT_VERSION);
}
