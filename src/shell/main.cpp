#include "cli/cli.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Velmor Takip"));
    w.show();
    return app.exec();
}
