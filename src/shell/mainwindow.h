#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QToolButton;
class Books;
class VelmorSettings;
class VelmorStatusBar;
struct Windows;

// The main window: menus, the coloured tool bar, the background picture and the status bar.
// Its commands open the other windows, start the updater, open the maker's web site and show
// the About box. Closing it ends the program.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(Books &books, Windows &windows, VelmorSettings &settings, QWidget *parent = nullptr);

    // Where "A&naliz" shows the analysis menu: a fixed offset from the window's top-left corner.
    QPoint analysisMenuPosition() const;
    // The updater's program file beside Velmor's own.
    static QString updaterPath();

    // The SQLite file the portfolio was opened on; empty for a PostgreSQL database, whose copies
    // are the server's business.
    void setDatabaseFile(const QString &path) { m_databaseFile = path; }
    // Set once a backup was restored: the program ends its event loop and start-up builds the
    // windows again on the restored books.
    bool restartRequested() const { return m_restartRequested; }

    void showPurchases();
    void showSales();
    void showProfitAnalysis();
    void showLossAnalysis();
    void showAllTradesAnalysis();
    void showHoldings();
    void showClosingPrices();
    void importPrices();
    void showYearSummary();
    void showCapitalEvents();
    void popUpAnalysisMenu();
    void showStocks();
    void showParameters();
    void showHelp();
    void openWebSite();
    void startUpdater();
    void restoreBackup();
    void showAbout();
    void exitProgram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QMenu *m_analysisMenu;
    QToolButton *m_purchasesButton; // &Alış
    QToolButton *m_salesButton;     // &Satış
    QToolButton *m_analysisButton;  // A&naliz
    QToolButton *m_stocksButton;    // &Hisse
    QToolButton *m_holdingsButton;  // &Portföy
    QToolButton *m_exitButton;      // Çı&kış
    VelmorStatusBar *m_statusBar;
    QAction *m_purchasesAction;
    QAction *m_salesAction;
    QAction *m_profitAnalysisAction;
    QAction *m_lossAnalysisAction;
    QAction *m_allTradesAnalysisAction;
    QAction *m_holdingsAction;
    QAction *m_closingPricesAction;
    QAction *m_importPricesAction;
    QAction *m_yearSummaryAction;
    QAction *m_capitalEventsAction;
    QAction *m_stocksAction;
    QAction *m_parametersAction;
    QAction *m_helpAction;
    QAction *m_webSiteAction;
    QAction *m_updateAction;
    QAction *m_restoreBackupAction;
    QAction *m_aboutAction;
    QAction *m_exitAction;
    QAction *m_popupProfitAction;
    QAction *m_popupLossAction;
    QAction *m_popupAllTradesAction;

    void buildMenus();
    void buildToolBar();
    QToolButton *addToolBarButton(QWidget *bar, const QString &name, const QString &caption, const QString &picture, int width);

    Books &m_books;
    Windows &m_windows;
    VelmorSettings &m_settings;
    QString m_databaseFile;
    bool m_restartRequested = false;
};
