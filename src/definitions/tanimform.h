#pragma once

#include <QDialog>

class DBEdit;
class DBGrid;
class Books;
class Portfolio;
class QTabWidget;
class QToolButton;
class QPushButton;

// The general parameters and the commission kinds, shown modally; owns TanimDB1 and KomDB1.
// The sale form compares the rate it is given with the text of DBEdit4.
class TTanimForm1 final : public QDialog
{
    Q_OBJECT

public:
    explicit TTanimForm1(Books &books, QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1; // "Parametreler"
    QWidget *TabSheet2; // "Komisyonlar"
    DBEdit *DBEdit3;    // user
    DBEdit *DBEdit1;    // hesap_durumu
    DBEdit *DBEdit4;    // stopaj
    QToolButton *ToolButton1; // "  Yeni Ekle  "
    QToolButton *ToolButton3; // "Sil"
    DBGrid *DBGrid1;
    QPushButton *SpeedButton1; // "Tamam"

    void FormShow();
    void SpeedButton1Click();
    void ToolButton1Click();
    void ToolButton3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Portfolio &m_portfolio;
};
