#pragma once

#include <QApplication>

// Velmor's application object: the title "Velmor", the texts in the language of the settings file
// (Turkish unless it or the system asks for English), and a last guard for an error an event
// handler lets through: it goes to the error box, after which the program goes on.
class VelmorApplication final : public QApplication
{
    Q_OBJECT

public:
    VelmorApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
