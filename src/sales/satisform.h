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
class TSatisForm1 final : public QDialog
{
    Q_OBJECT

public:
    explicit TSatisForm1(Books &books, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    DBEdit *DBEdit1;                     // owner
    DBLookupComboBox *DBLookupComboBox1; // stock
    DBEdit *DBEdit2;                     // sale date
    DBEdit *DBEdit3;                     // price per lot
    DBLookupComboBox *DBLookupComboBox2; // commission kind
    DBEdit *DBEdit5;                     // lots sold
    DBEdit *DBEdit4;                     // withholding-tax rate
    DBEdit *DBEdit6;                     // amount without commission
    DBEdit *DBEdit7;                     // amount with commission
    QLabel *Label13;                     // withholding tax on the gain
    QLabel *Label11;                     // net gain
    QToolButton *SpeedButton1;           // Kaydet
    QToolButton *SpeedButton2;           // Vazgeç
    QStatusBar *StatusBar1;

    void DBEdit3Change();
    void DBEdit5Change();
    void DBLookupComboBox2CloseUp();
    void DBEdit4KeyUp(int key);
    void SpeedButton1Click();
    void SpeedButton2Click();

    // Every way of closing comes here: what is not saved in the sale row is dropped.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FormClose();
    bool askNewFixedRate();
    void showLabels(const SaleLabels &labels);

    Books &m_books;
    Portfolio &m_portfolio;
    EnterAsTab *m_enterAsTab;
    SaleAtShow m_atShow;
};
