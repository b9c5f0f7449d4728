#pragma once

#include "values/money.h"

#include <QDate>
#include <QString>
#include <vector>

class Books;

// The definition rules: the general parameters ("Genel Tanımlar > Tamam") and the stock list's
// "Sil".

// The general parameters of the one tanimlar row, as values.
struct GeneralDefinitions
{
    QString owner;   // user: the owner new purchases are booked for
    Money balance;   // hesap_durumu: the account balance
    Money fixedRate; // stopaj: the fixed withholding-tax rate, in percent

    bool operator==(const GeneralDefinitions &) const = default;
};

// The parameters the tanimlar cursor holds (the row being edited, else the stored one).
GeneralDefinitions generalDefinitions(Books &books);
// Stores the parameters in the tanimlar row (a table without a row gets one), in one transaction.
void saveGeneralDefinitions(Books &books, const GeneralDefinitions &definitions);
// "Tamam": stores the parameters the edits hold and the commission row the grid is on (a new one
// included), both in one transaction; on any failure neither is stored and both rows stay as typed.
void saveGeneralDefinitionsForm(Books &books);

// A purchase not yet sold, as the refusal to delete its stock names it.
struct UnsoldPurchase
{
    qint64 id = 0;
    QString owner;
    QDate date;
    Money lots;
};

// The unsold purchases of the stock with that code, as stored (those without a date first, then
// oldest first). A purchase whose sold flag is empty counts as unsold, as the ledger lists it.
std::vector<UnsoldPurchase> unsoldPurchasesOf(Books &books, const QString &code);

// Refuses (ValueError naming them) to delete a stock of which unsold purchases are held: their
// lots could no longer be sold.
void checkStockCanBeDeleted(Books &books, const QString &code);
// The same for the stock the cursor stands on, unless another row of the list holds the same
// code (the purchases stay saleable through it). A new row not stored yet passes.
void checkCurrentStockCanBeDeleted(Books &books);
// "Sil" in the stock list: deletes the stock the cursor stands on after that check (a new row not
// stored yet is only dropped). Throws DataError on an empty list.
void deleteCurrentStock(Books &books);
// The code of the stock the cursor stands on, as stored (not as a row being edited holds it).
QString currentStockCode(Books &books);
