#include "cli/cli.h"

#include "cli/demodata.h"
#include "cli/verbs.h"

#include "store/errors.h"
#include "store/newdatabase.h"
#include "velmor_version.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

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
    "  Velmor --version                        sürümü yazar\n"
    "  Velmor --help                           bu yardımı yazar\n"
    "\n"
    "VERITABANI bir SQLite dosyası (varsayılan: geçerli klasördeki Master.db) ya da\n"
    "postgresql://kullanici@sunucu:port/veritabani adresidir; parola ~/.pgpass dosyasından okunur.\n");

int init(QStringList args)
{
    bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    if (args.size() > 1) {
        err() << QCoreApplication::translate("Cli", "Velmor init: fazla argüman: ") << args.mid(1).join(u' ') << "\n";
        return 2;
    }
    const QString path = args.isEmpty() ? QStringLiteral("Master.db") : args.first();
    // The demo trades go into the new file before it takes its name: a failure on the way
    // (a full disk) leaves no half-made database that the next init would refuse.
    createNewDatabase(path, demo, demo ? std::function<void(const QString &)>(bookDemoTrades) : nullptr);
    out() << QCoreApplication::translate("Cli", "Yeni veritabanı oluşturuldu: ") << path << "\n";
    return 0;
}

} // namespace

QString takeDatabaseOption(QStringList &arguments)
{
    QString value;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1StringView("--database") && i + 1 < arguments.size()) {
            value = arguments[i + 1];
            arguments.remove(i, 2);
            --i;
        } else if (a.startsWith(QLatin1StringView("--database="))) {
            value = a.mid(11);
            arguments.remove(i);
            --i;
        }
    }
    return value;
}

std::optional<int> runCommandLine(const QStringList &arguments)
{
    QStringList args = arguments.mid(1);
    if (args.isEmpty())
        return std::nullopt;
    const QString verb = args.first();
    try {
        if (verb == QLatin1StringView("--version")) {
            out() << "Velmor " << VELMOR_FILE_VERSION << "\n";
            return 0;
        }
        if (verb == QLatin1StringView("--help") || verb == QLatin1StringView("-h")) {
            out() << QCoreApplication::translate("Cli", usage);
            return 0;
        }
        if (verb == QLatin1StringView("init"))
            return init(args.mid(1));
        if (verb == QLatin1StringView("import-mdb") || verb == QLatin1StringView("analyse") || verb == QLatin1StringView("export")) {
            QStringList rest = args.mid(1);
            const QString database = takeDatabaseOption(rest);
            if (verb == QLatin1StringView("import-mdb"))
                return importMdbVerb(rest, database);
            if (verb == QLatin1StringView("analyse"))
                return analyseVerb(rest, database);
            return exportVerb(rest, database);
        }
    } catch (const VelmorError &e) {
        err() << "Velmor: " << e.message() << "\n";
        return 1;
    }
    if (verb.startsWith(u'-'))
        return std::nullopt; // options for the windows (--database, Qt's own)
    err() << QCoreApplication::translate("Cli", "Velmor: bilinmeyen komut: ") << verb << "\n\n" << QCoreApplication::translate("Cli", usage);
    return 2;
}
