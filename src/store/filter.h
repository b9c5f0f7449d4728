#pragma once

#include "store/schema.h"

#include <QString>
#include <memory>
#include <vector>

class TableCursor;

// A cursor's filter text: comparisons of a column with a literal, joined by `and` / `or`
// ("a_satis=false", "[a_satis]=False", "hisse_adi='ABC' or lot_adet>0"). Column names may stand
// in brackets; literals are true, false, numbers and quoted text. The filter is evaluated on the
// rows in memory and never reaches SQL. An empty text lets every row through.
class FilterExpression final
{
public:
    FilterExpression();
    ~FilterExpression();
    FilterExpression(FilterExpression &&) noexcept;
    FilterExpression &operator=(FilterExpression &&) noexcept;

    // Throws ValueError naming the fault (unknown column, bad literal, unexpected text).
    static FilterExpression parse(const QString &text, const TableDef &table);

    bool isEmpty() const;
    bool matches(const TableCursor &cursor, int storeRow) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};
