#pragma once

#include <QDialog>

#include <array>

class Books;
class DBGrid;
class Portfolio;
class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;
class PurchaseForm;

// The purchase ledger, shown modally: the purchases still held with their totals, and where
// purchases are added, inspected and deleted. Owns AlisDB1.
class PurchaseLedger final : public QDialog
{
    Q_OBJECT

public:
    // The entry form is the one its "Ekle" and "İncele" show.
    PurchaseLedger(Books &books, PurchaseForm &entryForm, QWidget *parent = nullptr);

    // A panel of the status bar, 0 to 6 from the left; 4 and 5 hold the totals.
    QLabel *panel(int panel) const { return m_statusPanels[size_t(panel)]; }

    void activated();
    void add();
    void inspect();
    void deleteCurrent();
    void closeLedger();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QToolBar *m_toolBar;
    QToolButton *m_addButton;     // "Ekle"
    QToolButton *m_inspectButton; // "      İncele     "
    QToolButton *m_deleteButton;  // "Sil"
    QToolButton *m_closeButton;   // "Kapat"
    DBGrid *m_grid;
    QStatusBar *m_statusBar;
    // The status bar's seven panels, left to right; 4 and 5 hold the totals.
    std::array<QLabel *, 7> m_statusPanels;

    // The entry form, modal over this window; the window is active again once it closes.
    void showEntryForm();

    Books &m_books;
    Portfolio &m_portfolio;
    PurchaseForm &m_entryForm;
    bool m_placed = false;
};
