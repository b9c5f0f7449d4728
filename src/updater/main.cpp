#include "updaterwindow.h"
#include "translations/language.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Guncelle"));

    // Velmor starts the updater in its own folder: the language is the one of Velmor.ini there.
    // Qt's own buttons ("Tamam") follow it too.
    Language::install(Language::choose(Language::settingIn(QStringLiteral("Velmor.ini"))));
    // The application's title is its name: a display name would be appended to every caption.
    QApplication::setApplicationName(QCoreApplication::translate("Guncelle", "Güncelle"));

    UpdaterWindow window;
    window.show();
    return app.exec();
}
