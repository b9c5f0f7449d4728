#pragma once

#include <QDate>
#include <QDialog>

class Books;
class ClosingPricesWindow;
class DateTimePicker;
class HoldingsCharts;
class HoldingsModel;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;

// "Portföy", shown modelessly: what the owners the filter matches hold on the valuation day,
// what it cost and what it is worth at the closing prices, with the totals and a chart page.
// A double click (or Enter) on a row shows its open purchases. Works on a database without the
// price table (every row then without a price); the prices are entered in the closing-price
// window, which "Fiyatlar" opens.
class HoldingsWindow final : public QDialog
{
    Q_OBJECT

public:
    HoldingsWindow(Books &books, ClosingPricesWindow &prices, QWidget *parent = nullptr);

    // Shows the window valued on the day (the main window opens it on today).
    void showOn(QDate day);
    // "Göster": the holdings worked out again for the filter and the day.
    void showHoldings();
    void showPrices();
    // The open purchases of the grid's current row.
    void showOpenPurchases();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_ownerEdit; // a prefix of the owner, as the analyses take it; empty: everyone
    DateTimePicker *m_dateBox;
    QToolButton *m_showButton;   // "Göster"
    QToolButton *m_pricesButton; // "Fiyatlar..."
    QTabWidget *m_pages;
    QTableView *m_grid;
    HoldingsModel *m_model;
    QLabel *m_costTotal;
    QLabel *m_pricedCostTotal; // shown only when some rows have no price
    QLabel *m_pricedCostCaption;
    QLabel *m_valueTotal;
    QLabel *m_resultTotal;
    QLabel *m_resultPercentTotal;
    QLabel *m_note;
    HoldingsCharts *m_charts;

    void showTotals();

    Books &m_books;
    ClosingPricesWindow &m_prices;
};
