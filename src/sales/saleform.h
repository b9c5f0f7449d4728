#pragma once

#include "books/sale.h"

#include <QDialog>

class Books;
class DBEdit;
class DBLookupComboBox;
class EnterAsTab;
class Portfolio;
class QLabel;
class QStatusBar;
class QTabWidget;
class QToolButton;

// The sale entry form, shown modally on the current row of SatisDB1: by the holding picker on a
// sale just started, by the sales ledger's "İncele" and by the analysis view on a stored sale. It
// shows the withholding tax and the net gain while the price and the lots are typed, and "Kaydet"
// books the sale. Closing it in any way drops what was not saved.
class SaleForm final : public QDialog
{
    Q_OBJECT

public:
    explicit SaleForm(Books &books, QWidget *parent = nullptr);

    void priceChanged();
    void lotsChanged();
    void commissionChosen();
    void taxRateKeyUp(int key);
    void save();
    void cancel();

    // Every way of closing comes here: what is not saved in the sale row is dropped.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTabWidget *m_pages;
    DBEdit *m_ownerEdit;                // owner
    DBLookupComboBox *m_stockBox;       // stock
    DBEdit *m_dateEdit;                 // sale date
    DBEdit *m_priceEdit;                // price per lot
    DBLookupComboBox *m_commissionBox;  // commission kind
    DBEdit *m_lotsEdit;                 // lots sold
    DBEdit *m_taxRateEdit;              // withholding-tax rate
    DBEdit *m_amountEdit;               // amount without commission
    DBEdit *m_amountWithCommissionEdit; // amount with commission
    QLabel *m_taxLabel;                 // withholding tax on the gain
    QLabel *m_netGainLabel;             // net gain
    QToolButton *m_saveButton;          // Kaydet
    QToolButton *m_cancelButton;        // Vazgeç
    QStatusBar *m_statusBar;

    void prepareForShow();
    void dropUnsaved();
    bool askNewFixedRate();
    void showLabels(const SaleLabels &labels);

    Books &m_books;
    Portfolio &m_portfolio;
    EnterAsTab *m_enterAsTab;
    SaleAtShow m_atShow;
};
