#pragma once

#include <QApplication>

// Velmor's application object: the title "Velmor", the texts in the language of the settings file
// (Turkish unless it or the system asks for English), and the one place
// where an error raised by any command ends up: the error box, after which the program goes on.
class VelmorApplication final : public QApplication
{
    Q_OBJECT

public:
    VelmorApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error that ended a command or the start-up in the error box.
    static void showError(std::exception_ptr error);
};
