#include "cli/cli.h"
#include "shell/application.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "values/numberformat.h"
#include "translations/language.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <memory>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // The verbs' output is the same bytes as on other systems: no line end becomes CR LF on the way.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // Numbers, dates and amounts in the user's forms, or in Turkish ones where the system has none
    // (the C locale of a Linux machine that was never given one; Windows always names one, from
    // the regional settings): the same for the verbs as for the windows.
    QLocale::setDefault(programLocale());
    QStringList arguments;
    {
        // Headless verbs need no display; the report export paints pages, which takes the GUI
        // application on the offscreen platform.
        const bool paints = argc > 1 && qstrcmp(argv[1], "export") == 0;
        if (paints && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        const std::unique_ptr<QCoreApplication> core(paints ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
        // As the system gives them: on Windows from the wide command line, so that a Turkish
        // file name is not lost in the ANSI code page.
        arguments = core->arguments();
        // The verbs answer in the language the windows would use.
        Language::install(Language::choose(VelmorSettings().language()));
        if (const auto code = runCommandLine(arguments))
            return *code;
    }
    // The settings, the language among them, are read from the data folder when the desktop entry
    // starts the program there; runVelmor reports a folder that cannot be made.
    enterDataFolderIfAsked(arguments);
    VelmorApplication app(argc, argv);
    return runVelmor(app.arguments());
}
