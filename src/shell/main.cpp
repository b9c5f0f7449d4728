#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Velmor Takip"));
    w.show();
    return app.exec();
}
