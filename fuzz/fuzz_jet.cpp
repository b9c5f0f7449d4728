// Jet files, real fixtures mutated: the import either copies the tables or stops with a
// message, and never crashes or leaves a database behind. The import reads each file through in
// a child first, as Velmor does; here the child is this program, run as Velmor's read-through is
// ("fuzz_jet import-mdb --read-through FILE"), answering through the import's own child side.
#include "store/errors.h"
#include "jet/jetimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int appArgc = 1;
    if (*argc == 4 && std::strcmp((*argv)[1], "import-mdb") == 0 && std::strcmp((*argv)[2], "--read-through") == 0) {
        const ReadThroughAnswer answer = answerReadThrough(QString::fromLocal8Bit((*argv)[3]));
        std::fwrite(answer.output.constData(), 1, size_t(answer.output.size()), stdout);
        std::fflush(stdout);
        std::_Exit(answer.exitCode);
    }
    // Never destroyed: the run ends in exit(), after Qt's own globals are gone.
    static auto *app = new QCoreApplication(appArgc, *argv);
    Q_UNUSED(app);
    setReadThroughProgram(QCoreApplication::applicationFilePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString mdb = QDir(dir.path()).filePath(QStringLiteral("Master.mdb"));
    const QString db = QDir(dir.path()).filePath(QStringLiteral("Master.db"));
    {
        QFile f(mdb);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    bool imported = false;
    try {
        importJetFile(mdb, db);
        imported = true;
    } catch (const VelmorError &e) {
        if (e.message().isEmpty()) {
            std::fprintf(stderr, "an import stopped without a message\n");
            std::abort();
        }
    }
    if (!imported && QFile::exists(db)) {
        std::fprintf(stderr, "a failed import left %s behind\n", qPrintable(db));
        std::abort();
    }
    QFile::remove(db);
    return 0;
}
