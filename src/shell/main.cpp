#include "cli/cli.h"
#include "shell/application.h"
#include "shell/startup.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    {
        // Headless verbs need no display.
        QCoreApplication core(argc, argv);
        if (const auto code = runCommandLine(arguments))
            return *code;
    }
    VelmorApplication app(argc, argv);
    return runVelmor(app.arguments());
}
