// Writes store/columns.h: one handle per column of every table, named as the column, so that code
// names columns as cols::alis.hisse_adi and a misspelt name does not compile. Run by the build.
#include "store/schema.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Returns the identifier used both as the struct name's prefix and as the TableId enumerator
// written into the header. An id with no case here returns nullptr, so every table main collects
// needs its own case.
const char *idName(TableId id)
{
    switch (id) {
    case TableId::Tanim: return "Tanim";
    case TableId::Kom: return "Kom";
    case TableId::Hisse: return "Hisse";
    case TableId::Alis: return "Alis";
    case TableId::Satis: return "Satis";
    case TableId::Analiz: return "Analiz";
    case TableId::Fiyat: return "Fiyat";
    case TableId::Sermaye: return "Sermaye";
    case TableId::SermayeAlis: return "SermayeAlis";
    case TableId::SermayeTemettu: return "SermayeTemettu";
    case TableId::SermayeTanim: return "SermayeTanim";
    case TableId::Ozet: return "Ozet";
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::string out = "// Written by the build from the schema (store/columnsgen.cpp); not to be edited.\n"
                      "#pragma once\n\n#include \"store/schema.h\"\n\nnamespace cols {\n";
    // Tables are collected in three steps: allTables, then fiyat, then the capital event tables.
    // This order is the order of the structs in the written header.
    std::vector<const TableDef *> tables(schema::allTables().begin(), schema::allTables().end());
    tables.push_back(&schema::fiyat());
    for (const TableDef *t : schema::capitalEventTables())
        tables.push_back(t);
    for (const TableDef *t : tables) {
        const std::string type = std::string(idName(t->id)) + "Columns";
        out += "\n// " + std::string(t->name) + "\nstruct " + type + "\n{\n";
        // The index counts stored columns first and calculated ones after them. This matches a
        // cursor's field numbering, where calculated field i is storedFieldCount() + i, so a
        // handle's index can be used directly when the name at that position agrees.
        int index = 0;
        auto add = [&](const ColumnDef &c) {
            out += "    Column " + std::string(c.name) + "{TableId::" + idName(t->id) + ", " + std::to_string(index++)
                   + ", \"" + c.name + "\"};\n";
        };
        for (const ColumnDef &c : t->columns)
            add(c);
        for (const ColumnDef &c : t->calculated)
            add(c);
        // Each struct gets a single constexpr instance named by the table's handle, which is what
        // code writes before the column name.
        out += "};\ninline constexpr " + type + " " + t->handle + "{};\n";
    }
    out += "\n} // namespace cols\n";

    // Rewritten only when it changes, so that a rebuild does not recompile every user.
    if (std::FILE *old = std::fopen(argv[1], "rb")) {
        // Reads the whole existing file and leaves it untouched when it equals the new text, so
        // its timestamp does not change.
        std::string before;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, old)) > 0)
            before.append(buf, n);
        std::fclose(old);
        if (before == out)
            return 0;
    }
    std::FILE *f = std::fopen(argv[1], "wb");
    // A failed open, a short write or a failed close reports through perror with the output path
    // and exits with 1. A wrong argument count exits with 2.
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
