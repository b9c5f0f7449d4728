#include "report/ui/reportwindows.h"

#include "report/analysisreport.h"
#include "report/ui/reportdesigner.h"
#include "report/ui/reportpreview.h"
#include "widgets/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

ReportDialogs::Responder &responder()
{
    static ReportDialogs::Responder r;
    return r;
}

} // namespace

namespace ReportDialogs {

QString askFile(QWidget *parent, Mode mode, const QString &title, const QStringList &filters, const QString &suggestedName,
                QString *chosenFilter)
{
    QString chosen = filters.value(0);
    QString path;
    if (responder()) {
        path = responder()(mode, title, filters);
    } else {
        const QString filter = filters.join(QStringLiteral(";;"));
        // Qt's own dialog speaks the program's language; the desktop's would speak the system's.
        const auto options = QFileDialog::DontUseNativeDialog;
        path = mode == Mode::Open ? QFileDialog::getOpenFileName(parent, title, QString(), filter, &chosen, options)
                                  : QFileDialog::getSaveFileName(parent, title, suggestedName, filter, &chosen, options);
    }
    if (chosenFilter)
        *chosenFilter = chosen;
    return path;
}

void setResponder(Responder r)
{
    responder() = std::move(r);
}

} // namespace ReportDialogs

void showReportPreview(AnalysisReport &report, TableCursor &analiz, QWidget *parent)
{
    try {
        report.loadFromFile(QLatin1StringView(AnalysisLayoutFile));
    } catch (const VelmorError &e) {
        Messages::error(e.message(), parent);
        return;
    }
    // A row being typed into is not part of the report; only stored rows are.
    const CursorReportData data(analiz);
    // The delivered layout in the windows' language; a layout of the user's as it is.
    ReportPreview preview(inProgramLanguage(report.layout()), data, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

void runReportDesigner(AnalysisReport &report, TableCursor &analiz, QWidget *parent)
{
    QString path;
    ReportLayout layout;
    if (!QFileInfo::exists(QLatin1StringView(AnalysisLayoutFile))) {
        // No layout of the user's here yet: the designer opens on the one printing uses (the
        // delivered layout unless another was loaded), and saving makes it this folder's
        // Analiz.frf, which printing reads from then on.
        path = QDir::current().absoluteFilePath(QLatin1StringView(AnalysisLayoutFile));
        layout = inProgramLanguage(report.layout().isEmpty() ? defaultAnalysisLayout() : report.layout());
    } else {
        path = ReportDialogs::askFile(parent, ReportDialogs::Mode::Open, QCoreApplication::translate("ReportWindows", "Rapor düzeni aç"),
                                      {QCoreApplication::translate("ReportWindows", "Rapor Dosyası (*.frf)")});
        if (path.isEmpty())
            return;
        try {
            if (!report.loadFromFile(path)) {
                Messages::error(QCoreApplication::translate("ReportWindows", "\"%1\" dosyası bulunamadı.").arg(path), parent);
                return;
            }
        } catch (const VelmorError &e) {
            Messages::error(e.message(), parent);
            return;
        }
        layout = report.layout();
    }
    const CursorReportData data(analiz);
    ReportDesigner designer(layout, path, data, parent);
    if (designer.exec() == QDialog::Accepted)
        report.setLayout(designer.layout(), path);
}
