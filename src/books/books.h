#pragma once

#include "store/portfolio.h"

#include <QString>
#include <memory>

class Database;

// The portfolio with its bookkeeping rules in place. Making the books installs the calculated
// amounts of the purchase cursor (a_komsuz_tutar: price x lots, a_komlu_tutar: that plus the
// commission) and of the sale cursor (s_komsuz_tutar, s_komlu_tutar: less the commission), so
// they exist before any control binds to a cursor or any rule reads a row. Every window, command
// line verb, test and benchmark works on one Books; the rules (purchase.h, sale.h, ledger.h,
// analysisrun.h) take it.
class Books
{
public:
    // Opens the database the setting names (see Portfolio); the cursors are not read yet.
    explicit Books(const QString &databaseSetting);
    explicit Books(std::unique_ptr<Database> database);

    Books(const Books &) = delete;
    Books &operator=(const Books &) = delete;

    Portfolio &portfolio() { return m_portfolio; }

private:
    void installCalculations();

    Portfolio m_portfolio;
};
