#pragma once

#include <QDialog>

class Books;
class DBGrid;
class Portfolio;
class QStatusBar;
class QToolButton;
class TSatisForm1;

// The holding picker, shown modally by the sales ledger's "Ekle": the purchases not yet sold, on
// the purchase cursor itself. "Seç" starts a sale of the purchase the cursor stands on and hands
// it to the sale entry form. While the picker is shown the purchase cursor lists only unsold
// purchases; once it has closed, in every way, the cursor is unfiltered.
class THisseSec1 final : public QDialog
{
    Q_OBJECT

public:
    // "Seç" hands the sale to the entry form.
    THisseSec1(Books &books, TSatisForm1 &entryForm, QWidget *parent = nullptr);

    QToolButton *SpeedButton1; // Seç
    DBGrid *DBGrid1;
    QStatusBar *StatusBar1;

    void SpeedButton1Click();

    // Every way of closing comes here: the filter of the purchase cursor goes off.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormActivate();
    void FormClose();

    Books &m_books;
    Portfolio &m_portfolio;
    TSatisForm1 &m_entryForm;
};
