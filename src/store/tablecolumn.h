#pragma once

// The column storage of a table cursor, shared by the files that make up TableCursor; not for
// use outside the store.

#include "store/tablecursor.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tablecolumn {

struct StringViewHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

inline bool usesInts(ColumnKind k)
{
    return k == ColumnKind::AutoIncrement || k == ColumnKind::Integer || k == ColumnKind::Money
        || k == ColumnKind::Lots || k == ColumnKind::Date;
}

} // namespace tablecolumn

// Rows are held column by column in typed arrays: eight bytes a number, four bytes a text (an
// index into the column's pool of distinct values), one byte a flag, one bit for NULL. Owners,
// stock codes and commission kinds repeat, so a million sales stay small.
struct TableCursor::Column
{
    ColumnKind kind;
    std::vector<qint64> ints;
    std::vector<double> reals;
    std::vector<quint8> flags;
    std::vector<quint32> texts;
    std::vector<bool> nulls;

    std::vector<QString> strings{QString()};
    std::unordered_map<std::string, quint32, tablecolumn::StringViewHash, std::equal_to<>> lookup{{std::string(), 0u}};
    // The UTF-8 bytes of each string, kept by the lookup's keys (which never move), for writing.
    std::vector<std::string_view> utf8s{std::string_view()};

    explicit Column(ColumnKind k) : kind(k) {}

    quint32 intern(std::string_view utf8)
    {
        const auto it = lookup.find(utf8);
        if (it != lookup.end())
            return it->second;
        const auto index = quint32(strings.size());
        strings.push_back(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        const auto added = lookup.emplace(std::string(utf8), index).first;
        utf8s.push_back(added->first);
        return index;
    }
    // Texts copied from another cursor arrive as the same shared string again and again: its
    // data address finds the index without a conversion to UTF-8. The column keeps a copy of
    // each such string, so no address in the map can come back for another text.
    std::unordered_map<const QChar *, quint32> byData;
    std::vector<QString> pinned;

    quint32 intern(const QString &s)
    {
        if (s.isEmpty())
            return 0;
        if (const auto it = byData.find(s.constData()); it != byData.end())
            return it->second;
        const QByteArray utf8 = s.toUtf8();
        const quint32 index = intern(std::string_view(utf8.constData(), size_t(utf8.size())));
        byData.emplace(s.constData(), index);
        pinned.push_back(s);
        return index;
    }

    void reserve(size_t n)
    {
        nulls.reserve(n);
        if (tablecolumn::usesInts(kind)) ints.reserve(n);
        else if (kind == ColumnKind::Rate) reals.reserve(n);
        else if (kind == ColumnKind::Flag) flags.reserve(n);
        else texts.reserve(n);
    }

    Cell get(int row) const
    {
        Cell c;
        c.null = nulls[size_t(row)];
        if (tablecolumn::usesInts(kind)) c.i = ints[size_t(row)];
        else if (kind == ColumnKind::Rate) c.d = reals[size_t(row)];
        else if (kind == ColumnKind::Flag) c.i = flags[size_t(row)];
        else c.s = strings[texts[size_t(row)]];
        return c;
    }

    void set(int row, const Cell &c)
    {
        nulls[size_t(row)] = c.null;
        if (tablecolumn::usesInts(kind)) ints[size_t(row)] = c.null ? 0 : c.i;
        else if (kind == ColumnKind::Rate) reals[size_t(row)] = c.null ? 0 : c.d;
        else if (kind == ColumnKind::Flag) flags[size_t(row)] = quint8(!c.null && c.i != 0);
        else texts[size_t(row)] = c.null ? 0 : intern(c.s);
    }

    void insert(int row, const Cell &c)
    {
        if (size_t(row) == nulls.size()) {
            append(c);
            return;
        }
        nulls.insert(nulls.begin() + row, c.null);
        if (tablecolumn::usesInts(kind)) ints.insert(ints.begin() + row, c.null ? 0 : c.i);
        else if (kind == ColumnKind::Rate) reals.insert(reals.begin() + row, c.null ? 0 : c.d);
        else if (kind == ColumnKind::Flag) flags.insert(flags.begin() + row, quint8(!c.null && c.i != 0));
        else texts.insert(texts.begin() + row, c.null ? 0 : intern(c.s));
    }

    void append(const Cell &c)
    {
        nulls.push_back(c.null);
        if (tablecolumn::usesInts(kind)) ints.push_back(c.null ? 0 : c.i);
        else if (kind == ColumnKind::Rate) reals.push_back(c.null ? 0 : c.d);
        else if (kind == ColumnKind::Flag) flags.push_back(quint8(!c.null && c.i != 0));
        else texts.push_back(c.null ? 0 : intern(c.s));
    }

    void erase(int row, int count = 1)
    {
        nulls.erase(nulls.begin() + row, nulls.begin() + row + count);
        if (tablecolumn::usesInts(kind)) ints.erase(ints.begin() + row, ints.begin() + row + count);
        else if (kind == ColumnKind::Rate) reals.erase(reals.begin() + row, reals.begin() + row + count);
        else if (kind == ColumnKind::Flag) flags.erase(flags.begin() + row, flags.begin() + row + count);
        else texts.erase(texts.begin() + row, texts.begin() + row + count);
    }
};
