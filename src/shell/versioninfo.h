#pragma once

#include <QString>

// The program's version as the build defines it once (the project version in CMake).
struct VersionInfo
{
    static QString fileVersion();
    static QString productVersion();
};
