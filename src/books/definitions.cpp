/*
 * Implements the general definitions form and the check that guards deleting a stock.
 * generalDefinitions reads the tanimlar cursor's fields, saveGeneralDefinitions writes them into
 * the table's first row inside a transaction, and saveGeneralDefinitionsForm flushes the controls,
 * reads the values, then stores that row and the commission cursor's row under one outer
 * transaction. For deletion, unsoldPurchasesOf queries the purchase table directly,
 * checkStockCanBeDeleted turns a non-empty result into a ValueError, and the current-stock
 * variants read the stock cursor's stored rows so an edit in progress does not change which code
 * is checked.
 */
#include "books/definitions.h"

#include "books/books.h"
#include "books/sqlnames.h"
#include "store/columns.h"
#include "store/database.h"
#include "store/errors.h"
#include "values/numberformat.h"

#include <QCoreApplication>

namespace {

// How many unsold purchases the refusal lists before it only counts the rest.
constexpr int listedPurchases = 8;

} // namespace

GeneralDefinitions generalDefinitions(Books &books)
{
    TableCursor &tanim = books.portfolio().TanimDB1();
    return {tanim.field(cols::tanim.user).asString(), tanim.field(cols::tanim.hesap_durumu).asMoney(),
            tanim.field(cols::tanim.stopaj).asMoney()};
}

void saveGeneralDefinitions(Books &books, const GeneralDefinitions &d)
{
    Portfolio &p = books.portfolio();
    TableCursor &tanim = p.TanimDB1();
    auto scope = p.transaction();
    // A pending edit is dropped so the cursor can move to the first row;
    // saveGeneralDefinitionsForm reads the values before this point, so what was typed is not lost
    // there.
    if (tanim.isEditing())
        tanim.cancel();
    tanim.first();
    if (tanim.isEmpty())
        tanim.append();
    else
        tanim.edit();
    // A column that already reads as the value is left alone: an empty one stays empty.
    const Field user = tanim.field(cols::tanim.user);
    if (user.asString() != d.owner)
        user.setString(d.owner);
    for (const auto &[column, value] : {std::pair{&cols::tanim.hesap_durumu, d.balance}, std::pair{&cols::tanim.stopaj, d.fixedRate}}) {
        const Field f = tanim.field(*column);
        // A null column is written only for a nonzero value: a balance of 0 leaves an empty
        // hesap_durumu empty, while 5 writes 5.
        if (f.isNull() ? !value.isZero() : f.asMoney() != value)
            f.setMoney(value);
    }
    tanim.post();
    scope->commit();
}

void saveGeneralDefinitionsForm(Books &books)
{
    Portfolio &p = books.portfolio();
    TableCursor &tanim = p.TanimDB1();
    TableCursor &kom = p.KomDB1();
    // The focused edit's text goes in with the row.
    tanim.flushControls();
    // Read after the flush so the values include the focused edit's text, and before
    // saveGeneralDefinitions cancels the edit it came from.
    const GeneralDefinitions values = generalDefinitions(books);
    auto scope = p.transaction();
    saveGeneralDefinitions(books, values);
    // edit and post store whatever row the commission grid stands on, inside the same scope, so a
    // failure here also leaves the parameters unstored.
    kom.edit();
    kom.post();
    scope->commit();
}

std::vector<UnsoldPurchase> unsoldPurchasesOf(Books &books, const QString &code)
{
    const auto &a = cols::alis;
    Database &db = books.portfolio().database();
    // Sorting by "date IS NOT NULL" puts undated purchases first, then dates ascend, then ids; a
    // sold flag of false or null both count as unsold.
    auto query = db.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? AND (%7 = ? OR %7 IS NULL) ORDER BY %3 IS NOT NULL, %3, %1")
                                .arg(sqlName(a.id), sqlName(a.hisse_sahibi), sqlName(a.a_tar), sqlName(a.a_lot_adet),
                                     sqlName(schema::aIslem()), sqlName(a.hisse_adi), sqlName(a.a_satis)));
    query->bindText(0, code);
    query->bindFlag(1, false);
    std::vector<UnsoldPurchase> out;
    while (query->next()) {
        UnsoldPurchase u;
        u.id = query->intValue(0);
        u.owner = query->textValue(1);
        if (!query->isNull(2))
            u.date = storedate::date(query->dateTimeValue(2));
        u.lots = query->isNull(3) ? Money() : Money::fromInt(query->fixedValue(3, 0));
        out.push_back(std::move(u));
    }
    return out;
}

void checkStockCanBeDeleted(Books &books, const QString &code)
{
    if (code.isEmpty())
        return;
    const std::vector<UnsoldPurchase> held = unsoldPurchasesOf(books, code);
    if (held.empty())
        return;
    const QLocale locale = programLocale(QLocale());
    QStringList lines;
    // At most listedPurchases lines are listed: with 11 unsold purchases there are 8 lines and one
    // line counting the other 3.
    for (size_t i = 0; i < held.size() && i < size_t(listedPurchases); ++i) {
        const UnsoldPurchase &u = held[i];
        const QString day = u.date.isValid() ? formatDate(u.date, locale) : QCoreApplication::translate("Definitions", "tarihsiz");
        lines << QCoreApplication::translate("Definitions", "%1, %2: %3 lot (alış no %4)")
                     .arg(day, u.owner, formatLots(u.lots.toInt()), QString::number(u.id));
    }
    if (held.size() > size_t(listedPurchases))
        lines << QCoreApplication::translate("Definitions", "ve %1 alış daha").arg(held.size() - size_t(listedPurchases));
    throw ValueError(QCoreApplication::translate("Definitions", "\"%1\" silinemez: bu hissenin satılmamış alışları var.\n%2\n"
                                                                "Hisse silinirse bu lotlar satılamaz. Önce alışları satın ya da silin.")
                         .arg(code, lines.join(u'\n')));
}

QString currentStockCode(Books &books)
{
    TableCursor &hisse = books.portfolio().HisseDB1();
    if (hisse.state() == TableCursor::State::Insert || hisse.isEmpty())
        return QString();
    // The stored row, not what the grid may be typing over it: purchases name the stored code.
    const int column = hisse.field(cols::hisse.hisse).index();
    // While editing, the stored row with the same id supplies the code; if none matches, the field
    // value is returned below.
    if (hisse.state() == TableCursor::State::Edit) {
        const int key = hisse.field(cols::hisse.id).index();
        const qint64 id = hisse.field(cols::hisse.id).asInteger();
        for (int r = 0; r < hisse.storedRowCount(); ++r)
            if (!hisse.storedNull(r, key) && hisse.storedInt(r, key) == id)
                return hisse.storedText(r, column);
    }
    return hisse.field(cols::hisse.hisse).asString();
}

void checkCurrentStockCanBeDeleted(Books &books)
{
    TableCursor &hisse = books.portfolio().HisseDB1();
    if (hisse.state() == TableCursor::State::Insert || hisse.isEmpty())
        return;
    const QString code = currentStockCode(books);
    // A second row of the same code keeps the purchases saleable: only the last one is refused.
    const int column = hisse.field(cols::hisse.hisse).index();
    int rows = 0;
    // The current row is one of the stored rows counted, so a count of 2 or more means another row
    // holds the same code.
    for (int r = 0; r < hisse.storedRowCount(); ++r)
        rows += !hisse.storedNull(r, column) && hisse.storedText(r, column) == code;
    if (rows < 2)
        checkStockCanBeDeleted(books, code);
}

void deleteCurrentStock(Books &books)
{
    Portfolio &p = books.portfolio();
    TableCursor &hisse = p.HisseDB1();
    if (hisse.state() == TableCursor::State::Insert) {
        hisse.cancel(); // never stored
        return;
    }
    // The check runs before the transaction opens, so a refusal throws with nothing changed.
    checkCurrentStockCanBeDeleted(books);
    auto scope = p.transaction();
    hisse.remove();
    scope->commit();
}
