#pragma once

#include <QDialog>
#include <functional>

class Books;
class DBGrid;
class Portfolio;
class QStatusBar;
class QToolButton;
class SaleForm;

// The sales ledger, shown modally by the main window: every sale, with "Ekle" (through the
// holding picker), "İncele" (the sale entry form on the current sale) and "Sil". Owns SatisDB1.
class SalesLedger final : public QDialog
{
    Q_OBJECT

public:
    // "İncele" shows the entry form; "Ekle" calls pickHolding, which shows the holding picker.
    SalesLedger(Books &books, SaleForm &entryForm, std::function<void()> pickHolding, QWidget *parent = nullptr);

    void add();
    void inspect();
    void deleteCurrent();
    void closeLedger();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *m_addButton;     // Ekle
    QToolButton *m_inspectButton; // İncele
    QToolButton *m_deleteButton;  // Sil
    QToolButton *m_closeButton;   // Kapat
    DBGrid *m_grid;
    QStatusBar *m_statusBar;

    // The grid's own keyboard deletion (Ctrl+Delete): the grid's standard question, then the same
    // deletion as "Sil".
    void gridKeyDelete();

    Books &m_books;
    Portfolio &m_portfolio;
    SaleForm &m_entryForm;
    std::function<void()> m_pickHolding;
};
