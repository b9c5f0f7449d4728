#pragma once

#include "report/engine.h"
#include "report/exports.h"

#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class PageView;

// Where an export goes and in which format, from the name and the file type chosen in the save
// dialog. A name ending in a known export extension keeps its format; any other name takes the
// chosen type's format and has its extension added. No format when neither says one.
struct ExportTarget
{
    std::optional<ExportFormat> format;
    QString path;
};
ExportTarget exportTargetFor(const QString &path, const QString &chosenFilter);

// The preview window: one page at a time with zoom, page navigation, find with highlighting,
// printing through the system's print dialog, prepared reports (open, save), export, help.
class ReportPreview final : public QDialog
{
    Q_OBJECT

public:
    // The rows must stay unchanged while the window is open; the window is modal for that reason.
    ReportPreview(const ReportLayout &layout, const ReportData &data, QWidget *parent = nullptr);
    ~ReportPreview() override;

    enum class Zoom { PageWidth, WholePage, Percent };

    int pageCount() const;
    int currentPage() const { return m_page; } // 0-based
    void goToPage(int page);
    void setZoom(Zoom zoom, int percent = 100);
    double dotsPerMm() const;
    // Finds the next item holding text (ignoring case) after the current match, going on over the
    // following pages and around; shows its page with every match on it highlighted.
    bool findNext(const QString &text);
    int highlightCount() const;
    const ReportEngine &engine() const { return *m_engine; }

    // Each shows its own errors in the error box and returns whether it succeeded.
    bool exportTo(ExportFormat format, const QString &path);
    bool savePrepared(const QString &path);
    bool openPrepared(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build(const ReportLayout &layout, const ReportData &data, QDateTime preparedAt);
    void refresh();
    ReportProgress progressFor(const QString &label);
    void printReport();
    void exportAsked();
    void saveAsked();
    void openAsked();
    void showHelp();
    void findAsked();

    std::unique_ptr<SnapshotReportData> m_snapshot; // rows of an opened prepared report
    const ReportData *m_data = nullptr;
    std::unique_ptr<ReportEngine> m_engine;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
    QString m_findText;
    int m_findPage = -1;
    int m_findItem = -1;

    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCountLabel = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QList<QKeySequence> m_commandKeys;
};
