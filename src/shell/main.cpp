#include "cli/cli.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <memory>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    {
        // Headless verbs need no display; the report export paints pages, which takes the GUI
        // application on the offscreen platform.
        const bool paints = argc > 1 && qstrcmp(argv[1], "export") == 0;
        if (paints && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const std::unique_ptr<QCoreApplication> core(paints ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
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
