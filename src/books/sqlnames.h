#pragma once

#include "store/schema.h"

#include <QString>

// A table's or column's name as it stands in a statement, from the schema and the column handles,
// so that the statements of the books name nothing by hand.
inline QString sqlName(const Column &column)
{
    return QLatin1Char('"') + QLatin1StringView(column.name) + QLatin1Char('"');
}

inline QString sqlName(const TableDef &table)
{
    return QLatin1Char('"') + QLatin1StringView(table.name) + QLatin1Char('"');
}

// "CAST(? AS type)" for a placeholder whose type the engine cannot tell by itself (in VALUES).
inline QString typedPlaceholder(const TableDef &table, const Column &column, Engine engine)
{
    return QStringLiteral("CAST(? AS %1)").arg(schema::sqlType(table.column(column.index), engine, false));
}
