#pragma once

#include "values/money.h"

#include <QString>

// An amount written as the tests write it: a decimal with a point ("119.76").
inline Money m(const char *decimal)
{
    return Money::fromDecimalString(QString::fromLatin1(decimal));
}

inline Money m(const QString &decimal)
{
    return Money::fromDecimalString(decimal);
}
