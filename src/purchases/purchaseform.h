#pragma once

#include "books/purchase.h"

#include <QDialog>
#include <QStringView>

class Books;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBText;
class Portfolio;
class FigureLabel;
class QLabel;
class QTabWidget;
class QToolButton;

// The purchase entry form, shown modally over the purchase ledger on the ledger's current row of
// AlisDB1: a row just appended ("Ekle") or a stored one to inspect ("İncele"). It has no cursor
// of its own. Every way of closing it cancels what is not stored.
class PurchaseForm final : public QDialog
{
    Q_OBJECT

public:
    explicit PurchaseForm(Books &books, QWidget *parent = nullptr);

    // Shows the form modally, centred over the window that opens it.
    int execOver(QWidget *opener);

    const PurchaseAtShow &capturedAtShow() const { return m_atShow; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepareForShow();
    void dropUnsaved();
    void save();
    void cancel();
    void commissionChosen();
    void commissionKeyUp();
    // Enter on one of the form's fields: on as Tab goes, with the balance labels renewed.
    void enterPressed(QWidget *control);
    void priceKeyDown();
    void renewBalanceLabels(QStringView pattern);

    Books &m_books;
    Portfolio &m_portfolio;
    QTabWidget *m_pages;
    QWidget *m_purchasePage;            // "Hisse Alış "
    DBEdit *m_ownerEdit;                // hisse_sahibi
    DBLookupComboBox *m_stockBox;       // hisse_adi from HisseDB1
    DBEdit *m_dateEdit;                 // a_tar
    DBEdit *m_priceEdit;                // a_deger_fiyat
    DBLookupComboBox *m_commissionBox;  // a_komaciklama from KomDB1
    DBEdit *m_lotsEdit;                 // a_lot_adet
    DBEdit *m_amountEdit;               // a_komsuz_tutar
    DBEdit *m_amountWithCommissionEdit; // a_komlu_tutar
    DBCheckBox *m_soldBox;              // a_satis
    DBText *m_accountText;              // the balance
    FigureLabel *m_affordableLotsLabel;      // lots the balance buys
    FigureLabel *m_balanceLabel;             // the balance after this purchase
    QToolButton *m_saveButton;          // "Kaydet"
    QToolButton *m_cancelButton;        // "Vazgeç"

    PurchaseAtShow m_atShow;
    QList<QWidget *> m_enterWalk;
    QWidget *m_commissionPopup = nullptr;
};
