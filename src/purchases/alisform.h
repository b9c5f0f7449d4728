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
class QLabel;
class QTabWidget;
class QToolButton;

// The purchase entry form, shown modally over the purchase ledger on the ledger's current row of
// AlisDB1: a row just appended ("Ekle") or a stored one to inspect ("İncele"). It has no cursor
// of its own. Every way of closing it cancels what is not stored.
class TAlisForm1 final : public QDialog
{
    Q_OBJECT

public:
    explicit TAlisForm1(Books &books, QWidget *parent = nullptr);

    // Shows the form modally, centred over the window that opens it.
    int execOver(QWidget *opener);

    QTabWidget *PageControl1;
    QWidget *TabSheet1; // "Hisse Alış "
    DBEdit *DBEdit1;                      // hisse_sahibi
    DBLookupComboBox *DBLookupComboBox1;  // hisse_adi from HisseDB1
    DBEdit *DBEdit2;                      // a_tar
    DBEdit *DBEdit3;                      // a_deger_fiyat
    DBLookupComboBox *DBLookupComboBox2;  // a_komaciklama from KomDB1
    DBEdit *DBEdit5;                      // a_lot_adet
    DBEdit *DBEdit6;                      // a_komsuz_tutar
    DBEdit *DBEdit7;                      // a_komlu_tutar
    DBCheckBox *DBCheckBox1;              // a_satis
    DBText *DBText1;                      // the balance
    QLabel *Label9;                       // lots the balance buys
    QLabel *Label13;                      // the balance after this purchase
    QToolButton *SpeedButton1;            // "Kaydet"
    QToolButton *SpeedButton2;            // "Vazgeç"

    void FormShow();
    void FormClose();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBLookupComboBox2CloseUp();
    void DBLookupComboBox2KeyUp();
    void DBEdit1KeyPress(QWidget *control);
    void DBEdit3KeyDown();

    const PurchaseAtShow &capturedAtShow() const { return m_atShow; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void renewBalanceLabels(QStringView pattern);

    Books &m_books;
    Portfolio &m_portfolio;
    PurchaseAtShow m_atShow;
    QList<QWidget *> m_enterWalk;
    QWidget *m_commissionPopup = nullptr;
};
