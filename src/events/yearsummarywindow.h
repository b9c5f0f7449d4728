#pragma once

#include "books/summary.h"

#include <QDialog>
#include <memory>

class Books;
class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;
class SnapshotReportData;

// "Yıllık Özet", shown modally from the Analiz menu: for the owners the filter matches, the year's
// sales as the analyses take them, the dividends and the bonus issues and splits, per owner and
// stock with the owners' totals and the whole total; "Önizle" shows it as a report, from which it
// is printed and exported (PDF, XLSX, CSV and the others of the report).
class YearSummaryWindow final : public QDialog
{
    Q_OBJECT

public:
    YearSummaryWindow(Books &books, QWidget *parent = nullptr);
    ~YearSummaryWindow() override;

    // Shows the window modally on the year.
    void open(int year);
    // "Göster": the summary worked out again for the year and the filter.
    void showSummary();
    // "Önizle": the report of what is shown.
    void previewReport();

    const YearSummary &summary() const { return m_summary; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSpinBox *m_yearBox;
    QLineEdit *m_ownerEdit;        // a prefix of the owner, as the analyses take it; empty: everyone
    QToolButton *m_showButton;     // "Göster"
    QToolButton *m_previewButton;  // "Önizle / Yazdır..."
    QTableView *m_grid;            // the report's own rows and texts

    Books &m_books;
    YearSummary m_summary;
    QString m_shownFilter;
    std::unique_ptr<SnapshotReportData> m_data;
    QStandardItemModel *m_model;
};
