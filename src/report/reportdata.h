#pragma once

#include "store/schema.h"
#include "store/tablecursor.h"

#include <vector>

// The rows a report is built from: the stored rows of the analysis table in table order, read
// by column index of the table's definition.
class ReportData
{
public:
    virtual ~ReportData() = default;
    virtual const TableDef &table() const = 0;
    virtual int rowCount() const = 0;
    virtual Cell cell(int row, int column) const = 0;
    // Text columns without a copy, for group changes over many rows.
    virtual const QString &text(int row, int column) const = 0;
};

// Reads through a table cursor's stored rows; the cursor must not change while a report built on
// it is shown.
class CursorReportData final : public ReportData
{
public:
    explicit CursorReportData(const TableCursor &cursor) : m_cursor(cursor) {}
    const TableDef &table() const override { return m_cursor.table(); }
    int rowCount() const override { return m_cursor.storedRowCount(); }
    Cell cell(int row, int column) const override { return m_cursor.storedCell(row, column); }
    const QString &text(int row, int column) const override { return m_cursor.storedText(row, column); }

private:
    const TableCursor &m_cursor;
};

// A copy of the rows, kept by a prepared report.
class SnapshotReportData final : public ReportData
{
public:
    explicit SnapshotReportData(const TableDef &table) : m_table(table) {}

    const TableDef &table() const override { return m_table; }
    int rowCount() const override { return int(m_rows.size()); }
    Cell cell(int row, int column) const override { return m_rows[size_t(row)][size_t(column)]; }
    const QString &text(int row, int column) const override { return m_rows[size_t(row)][size_t(column)].s; }
    void appendRow(std::vector<Cell> row) { m_rows.push_back(std::move(row)); }

private:
    const TableDef &m_table;
    std::vector<std::vector<Cell>> m_rows;
};
