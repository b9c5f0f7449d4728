#include "report/ui/reportwindows.h"

#include "report/analysisreport.h"
#include "report/ui/reportdesigner.h"
#include "report/ui/reportpreview.h"
#include "widgets/messages.h"

#include <QCoreApplication>
#include <QFileDialog>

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
        path = mode == Mode::Open ? QFileDialog::getOpenFileName(parent, title, QString(), filter, &chosen)
                                  : QFileDialog::getSaveFileName(parent, title, suggestedName, filter, &chosen);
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
    ReportPreview preview(report.layout(), data, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

void runReportDesigner(AnalysisReport &report, TableCursor &analiz, QWidget *parent)
{
    const QString path = ReportDialogs::askFile(parent, ReportDialogs::Mode::Open, QCoreApplication::translate("ReportWindows", "Rapor düzeni aç"),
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
    const CursorReportData data(analiz);
    ReportDesigner designer(report.layout(), path, data, parent);
    if (designer.exec() == QDialog::Accepted)
        report.setLayout(designer.layout(), path);
}
