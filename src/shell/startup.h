#pragma once

#include "report/analysisreport.h"
#include "shell/windows.h"

#include <QString>
#include <QStringList>
#include <memory>

class Books;
class Portfolio;
class VelmorSettings;

// Velmor's running program: the books, the analysis report and the windows, created in
// a fixed order (the main window first; each window that owns cursors opens them as it is made)
// and kept until the program ends. Each window is handed what it works with: the books, the
// windows it opens, the report. A window that cannot be made (above all a cursor that cannot open) ends the
// construction with its error, and whatever was made is destroyed again.
class Program final
{
public:
    Program(const QString &databaseSetting, VelmorSettings &settings);
    ~Program();

    Books &books() { return *m_books; }
    Portfolio &portfolio();
    // The report the analysis view prints and edits; empty until a layout is loaded.
    AnalysisReport &report() { return m_report; }
    Windows &windows() { return m_windows; }
    MainWindow &mainWindow() { return *m_mainWindow; }

private:
    std::unique_ptr<Books> m_books;
    AnalysisReport m_report;
    Windows m_windows;
    // Owns every other window: they are its children.
    std::unique_ptr<MainWindow> m_mainWindow;
};

// Starts the windows on the database named by --database, else by the settings file, and runs
// them until the user ends the program. A SQLite database is copied into its backups folder
// first. A start-up that fails shows its error in the error box, shows no main window and
// returns 1. After a backup was restored the windows are built again on the restored books.
//
// With --data-folder (the desktop entry's switch) the program works in the user's data folder:
// its settings file, database and report layout are there. When that folder has no database yet,
// a new one is made there after the user agrees; a No ends the program with 0.
int runVelmor(const QStringList &arguments);

// The switch for the data folder, and the folder itself (QStandardPaths::AppDataLocation).
inline constexpr char DataFolderSwitch[] = "--data-folder";
QString dataFolder();
// Makes the data folder the current directory (creating it when missing) when the arguments carry
// the switch. Called before the application reads its settings, and again by runVelmor. Returns
// false when the folder cannot be made or entered.
bool enterDataFolderIfAsked(const QStringList &arguments);

// The SQLite file a database setting names, as an absolute path; empty for PostgreSQL.
QString sqliteFileOf(const QString &databaseSetting);
