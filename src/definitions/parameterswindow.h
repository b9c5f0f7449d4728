#pragma once

#include <QDialog>

class DBEdit;
class DBGrid;
class Books;
class Portfolio;
class QTabWidget;
class QToolButton;
class QPushButton;
class QLineEdit;

// The general parameters and the commission kinds, shown modally; owns TanimDB1 and KomDB1.
// The sale form compares the rate it is given with the text of m_taxRateEdit.
class ParametersWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersWindow(Books &books, QWidget *parent = nullptr);

    void prepareForShow();
    void saveAndClose();
    void addCommission();
    void deleteCommission();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTabWidget *m_pages;
    QWidget *m_parametersPage;             // "Parametreler"
    QWidget *m_commissionsPage;            // "Komisyonlar"
    DBEdit *m_userEdit;                    // user
    DBEdit *m_balanceEdit;                 // hesap_durumu
    DBEdit *m_taxRateEdit;                 // stopaj
    // The capital events' default dividend withholding (sermaye_tanim.temettu_stopaj), where the
    // database has their tables; empty while none is given.
    QLineEdit *m_dividendRateEdit;
    QToolButton *m_addCommissionButton;    // "  Yeni Ekle  "
    QToolButton *m_deleteCommissionButton; // "Sil"
    DBGrid *m_commissionGrid;
    QPushButton *m_okButton; // "Tamam"

    Books &m_books;
    Portfolio &m_portfolio;
};
