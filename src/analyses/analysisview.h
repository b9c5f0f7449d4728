#pragma once

#include <QDialog>
#include <QStatusBar>

class AnalysisCharts;
class DBGrid;
class Portfolio;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;
struct AnalysisResult;
class AnalysisReport;
class Books;
class SaleForm;

// The analysis view's status bar: eight panels, of which 1, 2, 4 and 6 carry the last run's
// row number, row count and totals, and the others fixed texts.
class AnalysisStatusBar final : public QStatusBar
{
    Q_OBJECT

public:
    explicit AnalysisStatusBar(QWidget *parent = nullptr);

    static constexpr int PanelCount = 8;
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    QLabel *panel(int panel) const { return m_panels[panel]; }

private:
    QLabel *m_panels[PanelCount] = {};
};

// The header band over the grid: a blue box over the purchase columns and a red one over the
// sale columns, each with its caption on its upper edge. The boxes follow the grid's columns.
class AnalysisHeaderBand final : public QWidget
{
    Q_OBJECT

public:
    AnalysisHeaderBand(DBGrid &grid, QWidget *parent);

    void placeBoxes();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_purchaseBox;
    QLabel *m_purchaseCaption;
    QWidget *m_saleBox;
    QLabel *m_saleCaption;

    DBGrid &m_grid;
};

// The analysis view and its report; owns AnalizDB1. Shown, modeless, by the analysis dialogs.
class AnalysisView final : public QDialog
{
    Q_OBJECT

public:
    // The report is the one "Yazdır" and "Düzenle" work on, the sale form the one a double click
    // opens, and the analysis menu the main window's, which "Yeni Analiz" pops up.
    AnalysisView(Books &books, AnalysisReport &report, SaleForm &saleForm, QMenu *analysisMenu, QWidget *parent = nullptr);

    // Pops up the main window's analysis menu at a fixed offset from the view's top-left corner.
    void newAnalysis();
    // Opens the sale the current row was built from in the sale entry form; nothing when the
    // grid is empty or the sale is gone.
    void openSale();
    void print();
    void editLayout();

    // What a completed run writes into the status bar (the row number and count, and the totals)
    // and the charts of its rows.
    void showRunResult(const AnalysisResult &result);
    // Shows the view (maximised the first time, centred on the main window when restored) and
    // brings it to the front.
    void showView();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *m_newAnalysisButton; // "Yeni Analiz"
    QToolButton *m_printButton;       // "Yazdır", with the arrow that opens m_printMenu
    QMenu *m_printMenu;
    QAction *m_editLayoutAction; // "Düzenle"
    // The grid page (header band and grid) first, the charts page second; the status bar below both.
    QTabWidget *m_pages;
    QWidget *m_gridPage;
    AnalysisHeaderBand *m_headerBand;
    DBGrid *m_grid;
    AnalysisCharts *m_charts;
    AnalysisStatusBar *m_statusBar;

    // The charts are drawn again from AnalizDB1's rows when they are to be seen, not on every
    // change of the rows.
    void chartsOutOfDate();
    void updateChartsIfSeen();
    void updateCharts();

    Portfolio &m_portfolio;
    AnalysisReport &m_report;
    SaleForm &m_saleForm;
    QMenu *m_analysisMenu;
    bool m_shownOnce = false;
    bool m_chartsStale = true;
    bool m_chartUpdatePending = false;
};
