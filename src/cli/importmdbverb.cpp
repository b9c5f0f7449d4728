#include "cli/verbs.h"

#include <QTextStream>

int importMdbVerb(const QStringList &, const QString &)
{
    QTextStream(stderr) << "Velmor import-mdb: bu komut henüz yok.\n";
    return 2;
}
