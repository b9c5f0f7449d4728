// Runs one of Velmor's file saves in a directory, for tst_filesaves to kill. Every save reports
// its steps to one hook; with STOP given, the process kills itself with SIGKILL right
// after step STOP, so every boundary between two steps is hit in turn. Without it, the save runs
// to the end and prints "steps N".
//
//   velmor_save_child KIND DIR prepare          the old state: the target as a first save leaves it
//   velmor_save_child KIND DIR save [STOP]      the new state
//   velmor_save_child KIND DIR loop             new, old, new, ... until killed; "ready" first
//   velmor_save_child database|web DIR count N  Velmor's setting set to 1, 2, ... N in turn
#include "programfiles.h"
#include "report/engine.h"
#include "report/exports.h"
#include "report/layout.h"
#include "base/safefile.h"
#include "shell/settings.h"
#include "updatersettings.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QVersionNumber>
#include <csignal>
#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {

int stopAt = 0;
int stepsDone = 0;

void say(const QByteArray &line)
{
    const QByteArray out = line + '\n';
    if (::write(STDOUT_FILENO, out.constData(), size_t(out.size())) != out.size())
        std::_Exit(3);
}

void onStep(const char *step)
{
    if (++stepsDone == stopAt) {
        say(QByteArray("killed after ") + step);
        ::raise(SIGKILL);
    }
}

void writePlain(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Exports write in pieces; a few hundred kilobytes in eight writes gives each write a boundary.
void saveExport(const QString &dir, bool newer)
{
    SafeFile out(dir + QStringLiteral("/Analiz.csv"));
    for (int piece = 0; piece < 8; ++piece)
        out.write(QByteArray(40000, char((newer ? 'a' : 'A') + piece)) + '\n');
    out.commit();
}

// A JPEG export: three pages in the old state, two in the new, so that the new export also
// removes a page of the old.
void saveJpegPages(const QString &dir, bool newer)
{
    const TableDef &table = schema::analiz();
    SnapshotReportData data(table);
    const int rows = newer ? 50 : 100;
    for (int r = 0; r < rows; ++r) {
        std::vector<Cell> row(size_t(table.columnCount()));
        for (int c = 0; c < table.columnCount(); ++c) {
            Cell &cell = row[size_t(c)];
            cell.null = false;
            switch (table.column(c).kind) {
            case ColumnKind::Text: cell.s = (newer ? QStringLiteral("Yeni %1") : QStringLiteral("Eski %1")).arg(r); break;
            case ColumnKind::Money: cell.i = (r + 1) * 123456789LL; break;
            case ColumnKind::Date: cell.null = true; break;
            case ColumnKind::Rate: cell.d = 10; break;
            default: cell.i = r + 1; break;
            }
        }
        data.appendRow(std::move(row));
    }
    ReportEngine engine(defaultAnalysisLayout(), data, CellFormat::fromLocale(QLocale(QLocale::Turkish, QLocale::Turkey)),
                        QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    engine.prepare();
    exportReport(engine, ExportFormat::Jpeg, dir + QStringLiteral("/Analiz.jpg"));
}

void saveLayoutFile(const QString &dir, bool newer)
{
    ReportLayout layout = defaultAnalysisLayout();
    layout.title = newer ? QStringLiteral("Yeni düzen") : QStringLiteral("Eski düzen");
    saveLayout(layout, dir + QStringLiteral("/Analiz.frf"));
}

void saveSettings(const QString &dir, bool newer)
{
    VelmorSettings settings(dir + QStringLiteral("/Velmor.ini"));
    settings.setDatabase(newer ? QStringLiteral("postgresql://velmor@sunucu/Portföy") : QStringLiteral("Master.db"));
}

void saveUpdaterSettings(const QString &dir, bool newer)
{
    const QString path = dir + QStringLiteral("/Guncelle.ini");
    if (!QFile::exists(path)) {
        // The updater's own file as set up by hand: a password, so the owner's alone.
        writePlain(path, "[server]\nhost=ftp.example.com\nuser=velmor\npassword=gizli\n");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    UpdaterSettings::recordInstalledVersion(path, newer ? QVersionNumber({1, 0, 0, 9}) : QVersionNumber({1, 0, 0, 8}));
}

// The download, as the updater leaves it before the swap (written plainly: a download cut short
// is never swapped in, its signature would not match), and the swap.
void swapIn(const QByteArray &version)
{
    const ProgramFiles files = ProgramFiles::forPlatform();
    writePlain(files.fresh, "#!/bin/sh\necho " + version + "\n" + QByteArray(100000, '#') + "\n");
    swapInNewProgram(files);
}

// The old state is the second update, so a backup from the first is there to be replaced.
void swapProgram(const QString &dir, bool newer)
{
    if (!QDir::setCurrent(dir))
        throw std::runtime_error("no directory");
    if (!QFile::exists(ProgramFiles::forPlatform().program))
        swapIn("older");
    swapIn(newer ? "new" : "old");
}

} // namespace

int main(int argc, char **argv)
{
    // JPEG pages are drawn, which needs fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: velmor_save_child KIND DIR prepare|save|loop [STOP]\n");
        return 2;
    }
    const QString kind = args.at(1), dir = args.at(2), mode = args.at(3);
    if (mode == QLatin1String("count") && args.size() > 4) {
        VelmorSettings settings(dir + QStringLiteral("/Velmor.ini"));
        try {
            for (int n = 1; n <= args.at(4).toInt(); ++n) {
                if (kind == QLatin1String("database"))
                    settings.setDatabase(QString::number(n));
                else
                    settings.setWebAddress(QUrl(QStringLiteral("https://example.com/%1").arg(n)));
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "save failed: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    void (*save)(const QString &, bool) = nullptr;
    if (kind == QLatin1String("export"))
        save = saveExport;
    else if (kind == QLatin1String("layout"))
        save = saveLayoutFile;
    else if (kind == QLatin1String("jpeg"))
        save = saveJpegPages;
    else if (kind == QLatin1String("settings"))
        save = saveSettings;
    else if (kind == QLatin1String("updater-settings"))
        save = saveUpdaterSettings;
    else if (kind == QLatin1String("swap"))
        save = swapProgram;
    if (!save) {
        std::fprintf(stderr, "unknown kind\n");
        return 2;
    }
    stopAt = args.size() > 4 ? args.at(4).toInt() : 0;
    setSaveStepHook(onStep);
    try {
        if (mode == QLatin1String("prepare")) {
            save(dir, false);
        } else if (mode == QLatin1String("save")) {
            save(dir, true);
            say("steps " + QByteArray::number(stepsDone));
        } else {
            say("ready");
            for (bool newer = true;; newer = !newer)
                save(dir, newer);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "save failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
