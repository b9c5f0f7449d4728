/*
 * Decides how a column is labelled in messages and which characters may be typed into it.
 * acceptsCharacter holds the rule for each kind, and the validator applies that rule to the whole
 * text, so pasted input is checked the same way as typed input.
 */
#include "dbcontrols/fieldtext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QValidator>

QString columnCaption(const ColumnDef &column)
{
    QString title = column.title ? QCoreApplication::translate("Schema", column.title) : QString::fromUtf8(column.name);
    // Colons are removed anywhere in the title, not only at its end: "Stopaj Değeri %:" gives
    // "Stopaj Değeri %".
    return title.remove(u':').trimmed();
}

bool isNumericKind(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Money:
    case ColumnKind::Lots:
    case ColumnKind::Rate:
        return true;
    default:
        return false;
    }
}

bool acceptsCharacter(ColumnKind kind, QChar c, const NumberSeparators &separators)
{
    switch (kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
        // Only single characters are checked, not whether they form a number, so signs pass at any
        // position: "1-2" is accepted.
        return c.isDigit() || c == u'+' || c == u'-';
    case ColumnKind::Money:
    case ColumnKind::Lots:
        return c.isDigit() || c == u'+' || c == u'-' || c == separators.decimal;
    case ColumnKind::Rate:
        // The decimal separator is the one passed in, so a period is refused wherever the current
        // separator is a comma.
        return c.isDigit() || c == u'+' || c == u'-' || c == u'e' || c == u'E' || c == separators.decimal;
    default:
        return true;
    }
}

namespace {

class CharacterValidator final : public QValidator
{
public:
    CharacterValidator(ColumnKind kind, QObject *parent) : QValidator(parent), m_kind(kind) {}

    State validate(QString &input, int &) const override
    {
        // The separators of the moment: the user may change them while the program runs.
        const NumberSeparators separators = NumberSeparators::fromLocale(QLocale());
        // One character outside the rule makes the whole input Invalid, so a paste that holds it
        // is refused rather than trimmed; Intermediate is never returned.
        for (QChar c : input)
            if (!acceptsCharacter(m_kind, c, separators))
                return Invalid;
        return Acceptable;
    }

private:
    ColumnKind m_kind;
};

} // namespace

QValidator *createCharacterValidator(ColumnKind kind, QObject *parent)
{
    // Kinds that isNumericKind rejects get a null validator, so callers must allow for a null
    // return.
    return isNumericKind(kind) ? new CharacterValidator(kind, parent) : nullptr;
}

QString dateInputMask(const NumberSeparators &separators)
{
    return QStringLiteral("99%100%10000;_").arg(separators.date);
}
