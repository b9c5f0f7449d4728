#pragma once

#include "store/database.h"
#include "store/datasource.h"
#include "store/tablecursor.h"
#include "store/transaction.h"

#include <memory>

// The six table cursors of the portfolio database with their data sources, opened in the order
// their owner windows are created. Windows get it by reference.
class Portfolio final
{
public:
    // Opens the database named by the setting and checks that every table and column is there;
    // throws DataError naming what is missing. Creates and changes nothing.
    explicit Portfolio(const QString &databaseSetting);
    explicit Portfolio(std::unique_ptr<Database> database);
    ~Portfolio();

    // Reads the six tables (the cursors open in order: TanimDB1, KomDB1, HisseDB1, AlisDB1,
    // SatisDB1, AnalizDB1). AlisDB1 opens showing the unsold purchases only.
    void open();

    // AlisDB1 lets through the purchases not yet sold (a_satis false), the filter switched on:
    // the view of the purchase ledger and the holding picker.
    void showUnsoldPurchasesOnly();

    Database &database() const { return *m_db; }

    TableCursor &TanimDB1() { return *m_tanim; }
    TableCursor &KomDB1() { return *m_kom; }
    TableCursor &HisseDB1() { return *m_hisse; }
    TableCursor &AlisDB1() { return *m_alis; }
    TableCursor &SatisDB1() { return *m_satis; }
    TableCursor &AnalizDB1() { return *m_analiz; }

    DataSource &TanimSource1() { return *m_tanimSource; }
    DataSource &KomSource1() { return *m_komSource; }
    DataSource &HisseSrc1() { return *m_hisseSource; }
    DataSource &AlisSource1() { return *m_alisSource; }
    DataSource &SatisSource1() { return *m_satisSource; }
    DataSource &AnalizSource1() { return *m_analizSource; }

    std::vector<TableCursor *> cursors();

    // A transaction over every cursor: see TransactionScope.
    std::unique_ptr<TransactionScope> transaction();

    // Checks that the database has every table and column the program needs.
    static void verifySchema(Database &db);

private:
    std::unique_ptr<Database> m_db;
    std::unique_ptr<TableCursor> m_tanim, m_kom, m_hisse, m_alis, m_satis, m_analiz;
    std::unique_ptr<DataSource> m_tanimSource, m_komSource, m_hisseSource, m_alisSource, m_satisSource, m_analizSource;
};
