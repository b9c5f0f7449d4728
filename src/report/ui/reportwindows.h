#pragma once

#include <QString>
#include <functional>

class AnalysisReport;
class QWidget;
class TableCursor;

// What the analysis view calls.
//
// "Yazdır": loads "Analiz.frf" from the current directory when it is there (a missing file
// changes nothing and says nothing; the report keeps its current layout, empty until one is
// loaded), builds the report over the stored rows of the analysis cursor and shows it in the
// preview window, modally; the delivered layout prints in the windows' language. A file that is
// not a valid layout is shown as an error and the preview does not open.
void showReportPreview(AnalysisReport &report, TableCursor &analiz, QWidget *parent);

// "Düzenle": where the current directory has no "Analiz.frf", the designer opens on the layout
// printing uses (the delivered one, in the windows' language, unless another was loaded) and
// saves it as "Analiz.frf" there. Otherwise it asks for a layout file ("Rapor Dosyası (*.frf)");
// cancelled, nothing happens. The chosen file's layout becomes the report's layout and the
// designer opens on it over the analysis rows; the designer saves back to that file.
void runReportDesigner(AnalysisReport &report, TableCursor &analiz, QWidget *parent);

// File dialogs of the report windows, in one place so that tests can answer in the user's stead.
namespace ReportDialogs {

enum class Mode { Open, Save };
// Returns the chosen file, or an empty string when the user cancels. The file type the user left
// chosen goes to chosenFilter (one of filters; the first unless the user picked another).
QString askFile(QWidget *parent, Mode mode, const QString &title, const QStringList &filters,
                const QString &suggestedName = {}, QString *chosenFilter = nullptr);
using Responder = std::function<QString(Mode mode, const QString &title, const QStringList &filters)>;
// While set, the responder answers every file dialog, leaving the first file type chosen.
void setResponder(Responder responder);

} // namespace ReportDialogs
