#pragma once

#include "store/numberformat.h"
#include "store/schema.h"

#include <QLocale>
#include <QString>

class QObject;
class QValidator;
struct Cell;

// The regional settings a control formats with, read once per refresh rather than per cell.
struct FieldFormat
{
    QLocale locale;
    NumberSeparators separators;
    CurrencyFormat currency;

    static FieldFormat current();
};

// How a column's value reads to the user while it is only shown: the currency format for Money
// with the currency flag, the column's number pattern or date mask where it has one, else the
// plain value (shortest Money, general Rate, regional short date).
QString displayText(const ColumnDef &column, const Cell &cell, const FieldFormat &format);

// How it reads while a control edits it: no symbol and no grouping, so that what is shown can be
// typed back as it stands.
QString editText(const ColumnDef &column, const Cell &cell, const FieldFormat &format);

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
