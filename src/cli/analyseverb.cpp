#include "cli/verbs.h"

#include <QTextStream>

int analyseVerb(const QStringList &, const QString &)
{
    QTextStream(stderr) << "Velmor analyse: bu komut henüz yok.\n";
    return 2;
}
