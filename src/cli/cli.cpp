/*
 * Dispatches the command line. The first argument picks a verb, and verbs that use a database have
 * --database taken out of their arguments first. Each verb runs inside handlers that turn usage
 * errors into exit code 2, and program errors or running out of memory into exit code 1. Returning
 * no value tells the caller to open the windows instead; this happens with no arguments at all, or
 * with an unknown first argument starting with '-'. finishOutput is called after each verb before
 * its code is returned.
 */
#include "cli/cli.h"

#include "base/databasesetting.h"
#include "cli/demodata.h"
#include "cli/output.h"
#include "cli/verbs.h"

#include "store/errors.h"
#include "store/newdatabase.h"
#include "velmor_version.h"

#include <QCoreApplication>
#include <cstdio>
#include <new>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation; usageText translates it at run time and
// fills %1 with the password file's path.
const char *usage = QT_TRANSLATE_NOOP(
    "Cli",
    "Kullanım:\n"
    "  Velmor [--database VERITABANI]          pencereleri açar\n"
    "  Velmor init [DOSYA] [--demo]            yeni bir SQLite veritabanı oluşturur (varsayılan: Master.db)\n"
    "  Velmor import-mdb DOSYA.mdb [--database VERITABANI]\n"
    "                                          bir Jet (Access) veritabanını yeni bir veritabanına aktarır\n"
    "  Velmor analyse kar|zarar|tum [--owner METIN] [--stock METIN] [--from YYYY-AA-GG --to YYYY-AA-GG]\n"
    "                 [--database VERITABANI] [--csv]\n"
    "                                          analizi çalıştırır ve satırlarını yazar\n"
    "  Velmor export pdf|xlsx|html|csv|jpeg CIKTI [--layout DOSYA] [--database VERITABANI]\n"
    "                                          son analizin raporunu dışa aktarır\n"
    "  Velmor holdings [--owner METIN] [--date YYYY-AA-GG] [--csv] [--database VERITABANI]\n"
    "                                          eldeki hisseleri, maliyetlerini ve kapanış fiyatıyla değerlerini yazar\n"
    "  Velmor prices import DOSYA.csv [--add-table] [--database VERITABANI]\n"
    "                                          tarih;hisse;fiyat satırlarından kapanış fiyatlarını kaydeder\n"
    "  Velmor events bonus|split|dividend HISSE --date YYYY-AA-GG (--percent YUZDE | --ratio YENI:ESKI |\n"
    "                --per-lot TUTAR [--withholding YUZDE]) [--add-table] [--database VERITABANI]\n"
    "  Velmor events list [--stock HISSE] | undo NO | withholding [YUZDE]\n"
    "                                          bedelsiz, bölünme ve temettüleri kaydeder, listeler, geri alır\n"
    "  Velmor summary --year YYYY [--owner METIN] [--csv] [--database VERITABANI]\n"
    "                                          yılın satışlarını, temettülerini ve bedelsizlerini özetler\n"
    "  Velmor --version                        sürümü yazar\n"
    "  Velmor --help                           bu yardımı yazar\n"
    "\n"
    "VERITABANI bir SQLite dosyası (varsayılan: geçerli klasördeki Master.db) ya da\n"
    "postgresql://kullanici@sunucu:port/veritabani adresidir; parola %1 dosyasından okunur.\n");

int init(QStringList args)
{
    // --demo may stand anywhere; removeAll takes out every copy before the remaining arguments are
    // counted.
    bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    // Once --demo is removed, at most one path may remain; anything more returns 2 without
    // creating a file.
    if (args.size() > 1) {
        writeError(QCoreApplication::translate("Cli", "Velmor init: fazla argüman: ") + args.mid(1).join(u' ') + u'\n');
        return 2;
    }
    // Without a path, the default file is used.
    const QString path = args.isEmpty() ? DatabaseSetting::defaultFile() : args.first();
    // A PostgreSQL address is refused, and it is shown without its password.
    if (DatabaseSetting(path).isPostgres())
        throw VelmorError(QCoreApplication::translate("Cli", "init yalnız yeni bir SQLite dosyası oluşturur; %1 bir PostgreSQL adresi.")
                              .arg(DatabaseSetting::withoutPassword(path.trimmed())));
    // The demo trades go into the new file before it takes its name: a failure on the way
    // (a full disk) leaves no half-made database that the next init would refuse.
    createNewDatabase(path, demo, demo ? std::function<void(const QString &)>(bookDemoTrades) : nullptr);
    writeOutput(QCoreApplication::translate("Cli", "Yeni veritabanı oluşturuldu: ") + path + u'\n');
    return 0;
}

} // namespace

QString usageText()
{
    return QCoreApplication::translate("Cli", usage).arg(DatabaseSetting::passwordFile());
}

QString takeDatabaseOption(QStringList &arguments)
{
    const auto missing = [] {
        return UsageError(QCoreApplication::translate("Cli", "--database için değer eksik: bir SQLite dosyası ya da postgresql:// adresi verin."));
    };
    QString value;
    // Every --database occurrence is taken, in either form, and the last one wins. i steps back
    // after each removal so the element that slides into its place is not skipped.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1StringView("--database")) {
            // The next option is no database name.
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1StringView("--")) || arguments[i + 1].isEmpty())
                throw missing();
            value = arguments[i + 1];
            arguments.remove(i, 2);
            --i;
        } else if (a.startsWith(QLatin1StringView("--database="))) {
            // 11 is the length of "--database=".
            value = a.mid(11);
            if (value.isEmpty())
                throw missing();
            arguments.remove(i);
            --i;
        }
    }
    return value;
}

void refuseUnknownWindowOptions(const QStringList &rest)
{
    // Any leftover argument keeps the windows from opening. Only the first leftover is named, as
    // an unknown option if it starts with '-' and as an extra argument otherwise.
    if (!rest.isEmpty())
        throw UsageError(rest.first().startsWith(u'-') ? QCoreApplication::translate("Cli", "Bilinmeyen seçenek: %1").arg(rest.first())
                                                       : QCoreApplication::translate("Cli", "Fazla argüman: %1").arg(rest.first()));
}

namespace {

// The verb's exit code, once what it wrote has reached its output; a verb that succeeded but
// whose output was cut fails.
int finished(int code)
{
    finishOutput();
    return code;
}

} // namespace

std::optional<int> runCommandLine(const QStringList &arguments)
{
    // arguments[0] is the program itself.
    QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return std::nullopt;
    const QString verb = args.first();
    try {
        if (verb == QLatin1StringView("--version")) {
            writeOutput(QStringLiteral("Velmor " VELMOR_FILE_VERSION "\n"));
            finishOutput();
            return 0;
        }
        if (verb == QLatin1StringView("--help") || verb == QLatin1StringView("-h")) {
            writeOutput(usageText());
            finishOutput();
            return 0;
        }
        if (verb == QLatin1StringView("init"))
            return finished(init(args.mid(1)));
        if (verb == QLatin1StringView("import-mdb") || verb == QLatin1StringView("analyse") || verb == QLatin1StringView("export")
            || verb == QLatin1StringView("holdings") || verb == QLatin1StringView("prices") || verb == QLatin1StringView("events")
            || verb == QLatin1StringView("summary")) {
            QStringList rest = args.mid(1);
            QString database;
            // A bad --database value is reported with the full usage text and exit code 2.
            try {
                database = takeDatabaseOption(rest);
            } catch (const UsageError &e) {
                writeError(QStringLiteral("Velmor ") + verb + QStringLiteral(": ") + e.message() + QStringLiteral("\n\n") + usageText());
                return 2;
            }
            if (verb == QLatin1StringView("import-mdb"))
                return finished(importMdbVerb(rest, database));
            if (verb == QLatin1StringView("analyse"))
                return finished(analyseVerb(rest, database));
            if (verb == QLatin1StringView("holdings") || verb == QLatin1StringView("prices") || verb == QLatin1StringView("events")
                || verb == QLatin1StringView("summary")) {
                // Only these four verbs have a UsageError caught here, reported on one line
                // without the usage text.
                try {
                    if (verb == QLatin1StringView("events"))
                        return finished(eventsVerb(rest, database));
                    if (verb == QLatin1StringView("summary"))
                        return finished(summaryVerb(rest, database));
                    return finished(verb == QLatin1StringView("holdings") ? holdingsVerb(rest, database) : pricesVerb(rest, database));
                } catch (const UsageError &e) {
                    writeError(QStringLiteral("Velmor ") + verb + QStringLiteral(": ") + e.message() + u'\n');
                    return 2;
                }
            }
            // The only verb left at this point is export.
            return finished(exportVerb(rest, database));
        }
    } catch (const VelmorError &e) {
        // An error from any verb is reported on one line and gives exit code 1.
        writeError(QStringLiteral("Velmor: ") + e.message() + u'\n');
        return 1;
    } catch (const std::bad_alloc &) {
        // Running out of memory is reported and returns 1 rather than ending the process.
        writeError(QCoreApplication::translate("Cli", "Velmor: bellek yetmedi; komut yarıda kaldı.") + u'\n');
        return 1;
    }
    // An unknown argument starting with '-' is left for the window code; any other unknown first
    // word is an unknown verb, with exit code 2.
    if (verb.startsWith(u'-'))
        return std::nullopt; // options for the windows (--database, Qt's own)
    writeError(QCoreApplication::translate("Cli", "Velmor: bilinmeyen komut: ") + verb + QStringLiteral("\n\n") + usageText());
    return 2;
}
