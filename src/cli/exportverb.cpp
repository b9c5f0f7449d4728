#include "cli/verbs.h"

#include <QTextStream>

int exportVerb(const QStringList &, const QString &)
{
    QTextStream(stderr) << "Velmor export: bu komut henüz yok.\n";
    return 2;
}
