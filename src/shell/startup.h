#pragma once

#include "shell/windows.h"

#include <QString>
#include <QStringList>
#include <memory>

class Portfolio;
class VelmorSettings;

// Velmor's running program: the portfolio and its thirteen windows, created in a fixed order
// (the main window first; each window that owns cursors opens them as it is made) and kept until
// the program ends. A window that cannot be made (above all a cursor that cannot open) ends the
// construction with its error, and whatever was made is destroyed again.
class Program final
{
public:
    Program(const QString &databaseSetting, VelmorSettings &settings);
    ~Program();

    Portfolio &portfolio() { return *m_portfolio; }
    Windows &windows() { return m_windows; }
    TMenuler1 &mainWindow() { return *m_mainWindow; }

private:
    std::unique_ptr<Portfolio> m_portfolio;
    Windows m_windows;
    // Owns every other window: they are its children.
    std::unique_ptr<TMenuler1> m_mainWindow;
};

// Starts the windows on the database named by --database, else by the settings file, and runs
// them until the user ends the program. A start-up that fails shows its error in the error box,
// shows no main window and returns 1.
int runVelmor(const QStringList &arguments);
