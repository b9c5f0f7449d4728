#pragma once

class QMenu;
class MainWindow;
class SaleForm;
class PurchaseForm;
class ParametersWindow;
class StocksWindow;
class LossAnalysisDialog;
class PurchaseLedger;
class SalesLedger;
class AboutBox;
class HoldingPicker;
class ProfitAnalysisDialog;
class AnalysisView;
class AllTradesAnalysisDialog;
class ClosingPricesWindow;
class HoldingsWindow;
class CapitalEventsWindow;
class YearSummaryWindow;

// The program's windows, one instance each, filled in by start-up in creation order and kept until
// exit. Only the shell reads this registry: a window is handed the windows it opens (or a call that
// opens one made after it) when it is made. Include the header of a window to use it.
struct Windows
{
    MainWindow *mainWindow = nullptr;
    SaleForm *saleForm = nullptr;
    PurchaseForm *purchaseForm = nullptr;
    ParametersWindow *parametersWindow = nullptr;
    StocksWindow *stocksWindow = nullptr;
    LossAnalysisDialog *lossAnalysis = nullptr;
    PurchaseLedger *purchaseLedger = nullptr;
    SalesLedger *salesLedger = nullptr;
    AboutBox *aboutBox = nullptr;
    HoldingPicker *holdingPicker = nullptr;
    ProfitAnalysisDialog *profitAnalysis = nullptr;
    AnalysisView *analysisView = nullptr;
    AllTradesAnalysisDialog *allTradesAnalysis = nullptr;
    ClosingPricesWindow *closingPrices = nullptr;
    HoldingsWindow *holdings = nullptr;
    CapitalEventsWindow *capitalEvents = nullptr;
    YearSummaryWindow *yearSummary = nullptr;

    // The main window's analysis pop-up menu ("Kâr Analizi", "Zarar Analizi", "Tüm Analiz"), which
    // the analysis view's "Yeni Analiz" button shows too. Set with the main window.
    QMenu *analysisMenu = nullptr;
};
