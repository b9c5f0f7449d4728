/*
 * Copies a Jet (Access) database into a new database, showing a progress line on stderr per table
 * and then printing a row count for each table and a grand total. Called with --read-through and
 * one argument, importMdbVerb instead answers the importer's read-through request. ProgressLine is
 * driven by the callback that importJetFile invokes, and it must be cleared before any later
 * output, whether the import finishes or throws.
 */
#include "cli/verbs.h"

#include "cli/output.h"

#include "base/databasesetting.h"
#include "store/errors.h"
#include "jet/jetimport.h"

#include <QElapsedTimer>
#include <QCoreApplication>

#include <cstdio>

namespace {

// One line on the terminal, redrawn in place while a table is copied.
class ProgressLine final
{
public:
    // Drawing is on only when errors are shown on a terminal, so redirected stderr gets no control
    // sequences.
    ProgressLine() : m_enabled(errorsOnTerminal()) { m_clock.start(); }

    void show(const QString &table, qint64 done, qint64 total)
    {
        // Redraws at most once per 100 ms. The first call (done 0) and the last (done equal to
        // total) always draw.
        if (!m_enabled || (done != 0 && done != total && m_clock.elapsed() < 100))
            return;
        m_clock.restart();
        // An empty table counts as complete: total 0 gives 100, while 250 of 1000 gives 25.
        const qint64 percent = total > 0 ? done * 100 / total : 100;
        // A carriage return followed by the erase-line sequence redraws the same terminal line in
        // place.
        writeError(QStringLiteral("\r\033[K") + QCoreApplication::translate("Cli", "Aktarılıyor: %1 %2 / %3 satır (%4%)").arg(table).arg(done).arg(total).arg(percent));
        m_drawn = true;
    }

    void clear()
    {
        // Erases only if something was drawn, so a disabled or unused line writes nothing.
        if (m_drawn) {
            writeError(QStringLiteral("\r\033[K"));
            m_drawn = false;
        }
    }

private:
    bool m_enabled;
    bool m_drawn = false;
    QElapsedTimer m_clock;
};

} // namespace

int importMdbVerb(const QStringList &args, const QString &database)
{
    // The import's read-through, run by the importing program in a Velmor of its own (jetimport.h).
    if (args.size() == 2 && args.first() == QLatin1StringView("--read-through")) {
        const ReadThroughAnswer answer = answerReadThrough(args.at(1));
        writeOutput(std::string_view(answer.output.constData(), size_t(answer.output.size())));
        return answer.exitCode;
    }
    // Exactly one non-option argument, the source file, is accepted; anything else prints usage
    // and exits with 2.
    if (args.size() != 1 || args.first().startsWith(u'-')) {
        writeError(QCoreApplication::translate("Cli", "Kullanım: Velmor import-mdb DOSYA.mdb [--database VERITABANI]\n"
                                               "Bir Jet (Access) veritabanını (Master.mdb) yeni bir veritabanına aktarır; "
                                               "varsayılan hedef geçerli klasördeki Master.db dosyasıdır ve henüz var olmamalıdır.\n"));
        return 2;
    }
    const QString target = DatabaseSetting(database).text();
    ProgressLine line;
    std::vector<JetImportCount> counts;
    try {
        counts = importJetFile(args.first(), target, [&line](const QString &table, qint64 done, qint64 total) {
            line.show(table, done, total);
        });
    } catch (const VelmorError &) {
        // The progress line is erased before the error propagates, so the error message is not
        // written over a half-drawn line.
        line.clear();
        throw;
    }
    line.clear();

    QString out = QCoreApplication::translate("Cli", "Aktarıldı: %1 -> %2\n").arg(args.first(), target);
    qint64 all = 0;
    for (const JetImportCount &c : counts) {
        // Table names are left-aligned in ten characters and counts right-aligned in nine, so the
        // figures line up under each other.
        out += QCoreApplication::translate("Cli", "  %1 %2 satır\n").arg(c.table, -10).arg(c.rows, 9);
        all += c.rows;
    }
    out += QCoreApplication::translate("Cli", "  %1 %2 satır\n").arg(QCoreApplication::translate("Cli", "toplam"), -10).arg(all, 9);
    writeOutput(out);
    return 0;
}
