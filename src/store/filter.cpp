/*
 * Parses a filter text into a tree of Node values and evaluates that tree against one row of a
 * TableCursor. Parser reads the text by recursive descent with a single position, m_pos: parseOr
 * calls parseAnd, which calls parseTerm, so `and` binds tighter than `or`, both chain to the left,
 * and parentheses start again at parseOr. Each comparison is checked against the TableDef while it
 * is parsed, so a column and a literal that cannot meet throw ValueError before any row is seen.
 * Node::eval then walks the tree once per row and reads the stored values through the cursor.
 */
#include "store/filter.h"

#include "store/errors.h"
#include "values/money.h"
#include "store/tablecursor.h"

#include <QCoreApplication>

#include <cmath>

// One node of the tree. And and Or use left and right, and both are always set. Compare uses
// column, op and whichever literal field parseLiteral filled for that column's kind.
struct FilterExpression::Node
{
    enum Kind { And, Or, Compare } kind = Compare;
    std::unique_ptr<Node> left, right;
    // Compare
    int column = -1;
    enum Op { Eq, Ne, Lt, Le, Gt, Ge } op = Eq;
    enum LiteralKind { Bool, Number, Text } literalKind = Bool;
    bool boolValue = false;
    QString textValue;
    // eval picks the literal field by the column's kind. moneyValue serves Money, Lots, Integer
    // and AutoIncrement columns and realValue serves Rate columns; on a Flag column a number
    // literal ends up in boolValue.
    Money moneyValue;
    double realValue = 0;

    bool eval(const TableCursor &c, int row) const;
};

namespace {

// Maps op onto T's own comparison operators. Text comparisons pass a compare result against 0, so
// Lt means the stored text sorts before the literal.
template<typename T>
bool applyOp(FilterExpression::Node::Op op, const T &a, const T &b)
{
    using N = FilterExpression::Node;
    switch (op) {
    case N::Eq: return a == b;
    case N::Ne: return a != b;
    case N::Lt: return a < b;
    case N::Le: return a <= b;
    case N::Gt: return a > b;
    case N::Ge: return a >= b;
    }
    return false;
}

class Parser
{
public:
    // Keeps references to text and table, so a Parser must not outlive either; parse() only uses
    // it as a temporary.
    Parser(const QString &text, const TableDef &table) : m_text(text), m_table(table) {}

    // Reads the whole text. Anything left after the outermost expression, such as the stray ")" in
    // "a=1)", is reported together with the rest of the text.
    std::unique_ptr<FilterExpression::Node> parseAll()
    {
        auto node = parseOr();
        skipSpace();
        if (m_pos < m_text.size())
            fail(QCoreApplication::translate("Filter", "beklenmeyen \"%1\"").arg(m_text.mid(m_pos)));
        return node;
    }

private:
    using Node = FilterExpression::Node;

    // Every parse error goes through here, so each ValueError quotes the whole filter text
    // followed by the particular fault.
    [[noreturn]] void fail(const QString &what) const
    {
        throw ValueError(QCoreApplication::translate("Filter", "Süzgeç ifadesi geçersiz (\"%1\"): %2").arg(m_text, what));
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Matches word case-insensitively after spaces, and only as a whole word. With "order>0",
    // keyword("or") sees the letter d after "or" and returns false without consuming it, so the
    // text can still be read as a column name. On a mismatch m_pos stays just after the skipped
    // spaces.
    bool keyword(QLatin1StringView word)
    {
        skipSpace();
        const qsizetype end = m_pos + word.size();
        if (end > m_text.size() || QStringView(m_text).mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_pos = end;
        return true;
    }

    // Builds a left-leaning chain: "a=1 or b=2 or c=3" becomes Or(Or(a,b),c).
    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        while (keyword(QLatin1StringView("or"))) {
            auto n = std::make_unique<Node>();
            n->kind = Node::Or;
            n->left = std::move(left);
            n->right = parseAnd();
            left = std::move(n);
        }
        return left;
    }

    // Same shape as parseOr one level down, so "a=1 or b=2 and c=3" groups as a=1 or (b=2 and
    // c=3).
    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseTerm();
        while (keyword(QLatin1StringView("and"))) {
            auto n = std::make_unique<Node>();
            n->kind = Node::And;
            n->left = std::move(left);
            n->right = parseTerm();
            left = std::move(n);
        }
        return left;
    }

    // A term is either a parenthesized expression, returned as its own subtree with no extra node,
    // or a single column-operator-literal comparison. The literal is read last because checking it
    // needs the column's kind.
    std::unique_ptr<Node> parseTerm()
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == u'(') {
            ++m_pos;
            auto inner = parseOr();
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != u')')
                fail(QCoreApplication::translate("Filter", "\")\" eksik"));
            ++m_pos;
            return inner;
        }
        auto n = std::make_unique<Node>();
        n->column = parseColumn();
        n->op = parseOp();
        parseLiteral(*n);
        return n;
    }

    // A bracketed name runs to the first "]" and is trimmed, so "[ a_satis ]" names a_satis. A
    // bare name takes letters, digits and underscores only. An empty name, as in "=1" or "[]",
    // throws, and so does a name the table lacks.
    int parseColumn()
    {
        skipSpace();
        QString name;
        if (m_pos < m_text.size() && m_text[m_pos] == u'[') {
            const qsizetype close = m_text.indexOf(u']', m_pos);
            if (close < 0)
                fail(QCoreApplication::translate("Filter", "\"]\" eksik"));
            name = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
            m_pos = close + 1;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
                ++m_pos;
            name = m_text.mid(start, m_pos - start);
        }
        if (name.isEmpty())
            fail(QCoreApplication::translate("Filter", "sütun adı bekleniyordu"));
        const int column = m_table.indexOf(name);
        if (column < 0)
            fail(QCoreApplication::translate("Filter", "\"%1\" tablosunda \"%2\" sütunu yok").arg(QLatin1StringView(m_table.name), name));
        return column;
    }

    Node::Op parseOp()
    {
        skipSpace();
        // Two-character operators are tried first. In this order "<=" is never taken as "<" with
        // "=" left over to be read as the literal.
        static const struct { const char16_t *text; Node::Op op; } ops[] = {
            {u"<>", Node::Ne}, {u"<=", Node::Le}, {u">=", Node::Ge}, {u"=", Node::Eq}, {u"<", Node::Lt}, {u">", Node::Gt},
        };
        for (const auto &o : ops) {
            const QStringView t(o.text);
            if (QStringView(m_text).mid(m_pos).startsWith(t)) {
                m_pos += t.size();
                return o.op;
            }
        }
        fail(QCoreApplication::translate("Filter", "karşılaştırma işleci bekleniyordu"));
    }

    // Reads the literal after the operator and checks it against the column's kind. Quoted text
    // suits only Text columns, true and false only Flag columns, and numbers every kind except
    // Text and Date.
    void parseLiteral(Node &n)
    {
        skipSpace();
        const ColumnKind kind = m_table.column(n.column).kind;
        // Either quote may open the text, and only the same quote closes it. Inside, a doubled
        // quote stands for one, so 'O''Neil' reads O'Neil.
        if (m_pos < m_text.size() && (m_text[m_pos] == u'\'' || m_text[m_pos] == u'"')) {
            const QChar quote = m_text[m_pos++];
            QString value;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(QCoreApplication::translate("Filter", "kapanmayan metin"));
                const QChar c = m_text[m_pos++];
                if (c == quote) {
                    if (m_pos < m_text.size() && m_text[m_pos] == quote) { // doubled quote
                        value += c;
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                value += c;
            }
            n.literalKind = Node::Text;
            n.textValue = value;
            if (kind != ColumnKind::Text)
                fail(QCoreApplication::translate("Filter", "\"%1\" sütunu metin değil").arg(QLatin1StringView(m_table.column(n.column).name)));
            return;
        }
        // isTrue is taken first so that keyword("false") is tried only when true did not match.
        // Each call consumes its word only on a match.
        const bool isTrue = keyword(QLatin1StringView("true"));
        if (isTrue || keyword(QLatin1StringView("false"))) {
            n.literalKind = Node::Bool;
            n.boolValue = isTrue;
            if (kind != ColumnKind::Flag)
                fail(QCoreApplication::translate("Filter", "\"%1\" sütunu evet/hayır değil").arg(QLatin1StringView(m_table.column(n.column).name)));
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.' || m_text[m_pos] == u'-'
                                         || m_text[m_pos] == u'+' || m_text[m_pos] == u'e' || m_text[m_pos] == u'E'))
            ++m_pos;
        const QString number = m_text.mid(start, m_pos - start);
        if (number.isEmpty())
            fail(QCoreApplication::translate("Filter", "değer bekleniyordu"));
        n.literalKind = Node::Number;
        bool ok = false;
        n.realValue = number.toDouble(&ok);
        if (!ok)
            fail(QCoreApplication::translate("Filter", "\"%1\" bir sayı değil").arg(number));
        if (kind == ColumnKind::Text || kind == ColumnKind::Date)
            fail(QCoreApplication::translate("Filter", "\"%1\" sütunu sayı değil").arg(QLatin1StringView(m_table.column(n.column).name)));
        // On a Flag column a number becomes a bool, nonzero meaning true, so flag=1 behaves as
        // flag=true.
        if (kind == ColumnKind::Flag) {
            n.literalKind = Node::Bool;
            n.boolValue = n.realValue != 0;
        } else if (kind != ColumnKind::Rate) {
            n.moneyValue = number.contains(u'e', Qt::CaseInsensitive) ? Money::fromDouble(n.realValue)
                                                                      : Money::fromDecimalString(number);
        }
    }

    const QString &m_text;
    const TableDef &m_table;
    qsizetype m_pos = 0;
};

} // namespace

// And and Or short-circuit: the right subtree is not evaluated when the left one already decides.
bool FilterExpression::Node::eval(const TableCursor &c, int row) const
{
    switch (kind) {
    case And: return left->eval(c, row) && right->eval(c, row);
    case Or: return left->eval(c, row) || right->eval(c, row);
    case Compare: break;
    }
    // A column that holds nothing compares as zero, false or empty text, as it reads.
    switch (c.table().column(column).kind) {
    case ColumnKind::Flag:
        return applyOp(op, c.storedFlag(row, column), boolValue);
    case ColumnKind::Text:
        // Texts compare case-insensitively. With textValue 'abc', a stored "ABC" gives 0 and so
        // passes Eq.
        return applyOp(op, QString::compare(c.storedText(row, column), textValue, Qt::CaseInsensitive), 0);
    case ColumnKind::Rate:
        return applyOp(op, c.storedReal(row, column), realValue);
    case ColumnKind::Money:
        return applyOp(op, c.storedInt(row, column), moneyValue.count());
    case ColumnKind::Lots:
    case ColumnKind::Integer:
    case ColumnKind::AutoIncrement:
        // Whole-number columns are scaled through Money::fromInt so that they meet moneyValue in
        // the same units. A literal such as 2.5 then falls between stored 2 and stored 3.
        return applyOp(op, Money::fromInt(c.storedInt(row, column)).count(), moneyValue.count());
    case ColumnKind::Date:
        // The parser rejects every literal form on a Date column, so no Compare node for one is
        // ever built.
        return false;
    }
    return false;
}

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression &&) noexcept = default;
FilterExpression &FilterExpression::operator=(FilterExpression &&) noexcept = default;

// Empty or whitespace-only text yields an expression with no root. isEmpty reports it, and matches
// lets every row through.
FilterExpression FilterExpression::parse(const QString &text, const TableDef &table)
{
    FilterExpression f;
    if (!text.trimmed().isEmpty())
        f.m_root = Parser(text, table).parseAll();
    return f;
}

bool FilterExpression::isEmpty() const
{
    return !m_root;
}

// storeRow is handed on unchanged to the cursor's stored-value readers.
bool FilterExpression::matches(const TableCursor &cursor, int storeRow) const
{
    return !m_root || m_root->eval(cursor, storeRow);
}
