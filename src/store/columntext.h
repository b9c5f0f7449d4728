#pragma once

#include "store/schema.h"
#include "values/celltext.h"

#include <QString>

struct Cell;

// How a stored cell reads as text: the one set of rules that the controls, the report and the
// command line show cells by, from the column's kind, pattern, currency flag and mask.

// How a column's value reads while it is only shown. Money: the column's number pattern where it
// has one, else the currency format where it carries the currency flag, else the shortest plain
// text. Rates: the column's pattern, else general notation. Dates: through the edit mask where the
// column has one, else the regional short date (with the time of day where there is one). Lots
// and integers as whole numbers, flags as "Evet"/"Hayır", texts as stored. Empty cells are empty.
QString displayText(const ColumnDef &column, const Cell &cell, const CellFormat &format);

// How it reads while a control edits it: no currency symbol and no grouping, so that what is
// shown can be typed back as it stands; otherwise as displayText without patterns.
QString editText(const ColumnDef &column, const Cell &cell, const CellFormat &format);
