#pragma once

#include "store/columntext.h"
#include "values/numberformat.h"
#include "store/schema.h"

#include <QString>

class QObject;
class QValidator;

// What the controls need of a column beyond its text (store/columntext.h): its caption and what may
// be typed into it.

// The label a message uses for a column: its title without the colon, else its name.
QString columnCaption(const ColumnDef &column);

bool isNumericKind(ColumnKind kind);

// Whether a typed character may appear in the text of a column of this kind: digits, signs and
// the decimal separator for Money and lot counts, an exponent letter too for rates, digits and
// signs for integers; anything for the other kinds.
bool acceptsCharacter(ColumnKind kind, QChar c, const NumberSeparators &separators);
// A validator that holds pasted text to the same rule; null for kinds without one.
QValidator *createCharacterValidator(ColumnKind kind, QObject *parent);
// The input mask of a date column with an edit mask: two optional digits, the regional date
// separator, two optional digits, the separator, four required digits.
QString dateInputMask(const NumberSeparators &separators);
