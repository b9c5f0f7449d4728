// Jet files, real fixtures mutated: the import either copies the tables or stops with a
// message, and never crashes or leaves a database behind.
#include "store/errors.h"
#include "jet/jetimport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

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
    } catch (const VelmorError &) {
    }
    if (!imported && QFile::exists(db)) {
        std::fprintf(stderr, "a failed import left %s behind\n", qPrintable(db));
        std::abort();
    }
    QFile::remove(db);
    return 0;
}
