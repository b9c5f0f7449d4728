/*
 * Implements the export verb. It takes --layout out of the arguments and expects exactly a format
 * key and an output path to remain. It then picks a report layout and reads the database's
 * analysis table through a cursor. A ReportEngine lays the report out in the program's language
 * and number forms, and the result is written in the chosen format. A wrong argument count or an
 * unknown format key prints usage to stderr and returns 2; other failures throw VelmorError.
 */
#include "cli/verbs.h"

#include "cli/output.h"

#include "base/databasesetting.h"
#include "report/analysisreport.h"
#include "report/engine.h"
#include "report/exports.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "store/tablecursor.h"
#include "values/numberformat.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QCoreApplication>

namespace {

// Accepts both "--layout FILE" and "--layout=FILE". Every occurrence is removed from args and the
// last one wins. Decrementing i keeps the index on the element that moved into the removed place.
QString takeOption(QStringList &args, QLatin1StringView name, bool &given)
{
    QString value;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size())
                throw VelmorError(QCoreApplication::translate("Cli", "%1 bir dosya adı bekliyor.").arg(name));
            value = args[i + 1];
            args.remove(i, 2);
            given = true;
            --i;
        } else if (args[i].startsWith(name + u'=')) {
            value = args[i].mid(name.size() + 1);
            args.remove(i);
            given = true;
            --i;
        }
    }
    return value;
}

} // namespace

int exportVerb(const QStringList &arguments, const QString &database)
{
    QStringList args = arguments;
    bool layoutGiven = false;
    const QString layoutPath = takeOption(args, QLatin1StringView("--layout"), layoutGiven);
    // Once --layout is removed, exactly the format key and the output path must remain.
    if (args.size() != 2) {
        writeError(QCoreApplication::translate("Cli", "Kullanım: Velmor export pdf|xlsx|html|csv|jpeg CIKTI [--layout DOSYA] [--database VERITABANI]\n"));
        return 2;
    }
    const auto format = exportFormatFromKey(args[0]);
    if (!format) {
        writeError(QCoreApplication::translate("Cli", "Velmor export: bilinmeyen biçim: %1 (pdf, xlsx, html, csv ya da jpeg)\n").arg(args[0]));
        return 2;
    }
    if (format == ExportFormat::Pdf || format == ExportFormat::Jpeg) {
        // PDF and JPEG need a QGuiApplication instance; under a plain QCoreApplication they are
        // refused.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            throw VelmorError(QCoreApplication::translate("Cli", "PDF ve JPEG için program grafik kipinde başlatılmalı."));
    }

    // The layout: the one named, else Analiz.frf in the current directory, else the built-in one.
    ReportLayout layout;
    if (layoutGiven) {
        // A layout named explicitly must exist. A missing default file only prints a warning and
        // falls back to the built-in layout.
        if (!QFileInfo::exists(layoutPath))
            throw VelmorError(QCoreApplication::translate("Cli", "Rapor düzeni bulunamadı: \"%1\".").arg(layoutPath));
        layout = loadLayout(layoutPath, schema::analiz());
    } else if (QFileInfo::exists(QLatin1StringView(AnalysisLayoutFile))) {
        layout = loadLayout(QLatin1StringView(AnalysisLayoutFile), schema::analiz());
    } else {
        writeError(QCoreApplication::translate("Cli", "Velmor export: %1 bulunamadı; programla gelen düzen kullanılıyor.\n").arg(QLatin1StringView(AnalysisLayoutFile)));
        layout = defaultAnalysisLayout();
    }

    auto db = Database::open(DatabaseSetting(database).text());
    // The schema is verified before the analysis table is opened through a cursor.
    Portfolio::verifySchema(*db);
    TableCursor analiz(*db, schema::analiz(), QStringLiteral("AnalizDB1"));
    analiz.open();

    const CursorReportData data(analiz);
    // The delivered layout in the language the windows speak, in their number and date forms, as
    // the preview prints it.
    ReportEngine engine(inProgramLanguage(layout), data, CellFormat::fromLocale(programLocale(QLocale())), QDateTime::currentDateTime());
    // Must run before exporting and before pageCount is read.
    engine.prepare();
    exportReport(engine, *format, args[1]);
    // The row count comes from the cursor-backed data the report was built from.
    writeOutput(QCoreApplication::translate("Cli", "Rapor yazıldı: %1 (%2 sayfa, %3 satır)\n")
                    .arg(args[1])
                    .arg(engine.pageCount())
                    .arg(data.rowCount()));
    return 0;
}
