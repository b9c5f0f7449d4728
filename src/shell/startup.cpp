#include "shell/startup.h"

#include "analyses/analiz.h"
#include "analyses/analizdialog.h"
#include "cli/cli.h"
#include "definitions/hisseform.h"
#include "definitions/tanimform.h"
#include "purchases/alisform.h"
#include "purchases/alisislem.h"
#include "sales/alissec.h"
#include "sales/satisform.h"
#include "sales/satisislem.h"
#include "shell/aboutbox.h"
#include "shell/application.h"
#include "shell/menuler.h"
#include "shell/settings.h"
#include "store/portfolio.h"

#include <QApplication>

Program::Program(const QString &databaseSetting, VelmorSettings &settings)
    : m_portfolio(std::make_unique<Portfolio>(databaseSetting))
{
    Portfolio &p = *m_portfolio;
    Windows &w = m_windows;
    m_mainWindow = std::make_unique<TMenuler1>(p, w, settings);
    TMenuler1 *main = m_mainWindow.get();
    w.Menuler1 = main;
    w.SatisForm1 = new TSatisForm1(p, w, main);
    w.AlisForm1 = new TAlisForm1(p, w, main);
    w.TanimForm1 = new TTanimForm1(p, w, main);
    w.Hisseler1 = new THisseler1(p, w, main);
    w.ZararAnaliz1 = new TZararAnaliz1(p, w, main);
    w.AlisIslem1 = new TAlisIslem1(p, w, main);
    w.SatisIslem1 = new TSatisIslem1(p, w, main);
    w.AboutBox = new TAboutBox(p, w, main);
    w.HisseSec1 = new THisseSec1(p, w, main);
    w.KarAnaliz1 = new TKarAnaliz1(p, w, main);
    w.AnalizForm1 = new TAnalizForm1(p, w, main);
    w.TumAnaliz1 = new TTumAnaliz1(p, w, main);
}

// The windows go before the portfolio whose cursors their controls are bound to.
Program::~Program()
{
    m_mainWindow.reset();
}

int runVelmor(const QStringList &arguments)
{
    QStringList args = arguments;
    VelmorSettings settings;
    QString database = takeDatabaseOption(args);
    if (database.isEmpty())
        database = settings.database();
    std::unique_ptr<Program> program;
    try {
        program = std::make_unique<Program>(database, settings);
    } catch (...) {
        VelmorApplication::showError(std::current_exception());
        // A start-up that failed is no success to whoever started the program.
        return 1;
    }
    program->mainWindow().showMaximized();
    return QApplication::exec();
}
