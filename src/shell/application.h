#pragma once

#include <QApplication>
#include <QTranslator>

// Velmor's application object: the title "Velmor", Qt's own texts in Turkish, and the one place
// where an error raised by any command ends up: the error box, after which the program goes on.
class VelmorApplication final : public QApplication
{
    Q_OBJECT

public:
    VelmorApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error that ended a command or the start-up in the error box.
    static void showError(std::exception_ptr error);

private:
    QTranslator m_qtTexts;
};
