#pragma once

#include <QDialog>

class Books;
class DBGrid;
class Portfolio;
class QStatusBar;
class QToolButton;
class SaleForm;

// The holding picker, shown modally by the sales ledger's "Ekle": the purchases not yet sold, on
// the purchase cursor itself. "Seç" starts a sale of the purchase the cursor stands on and hands
// it to the sale entry form. While the picker is shown the purchase cursor lists only unsold
// purchases; once it has closed, in every way, the cursor is unfiltered.
class HoldingPicker final : public QDialog
{
    Q_OBJECT

public:
    // "Seç" hands the sale to the entry form.
    HoldingPicker(Books &books, SaleForm &entryForm, QWidget *parent = nullptr);

    void choose();

    // Every way of closing comes here: the filter of the purchase cursor goes off.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QToolButton *m_chooseButton; // Seç
    DBGrid *m_grid;
    QStatusBar *m_statusBar;

    void activated();
    void closed();

    Books &m_books;
    Portfolio &m_portfolio;
    SaleForm &m_entryForm;
};
