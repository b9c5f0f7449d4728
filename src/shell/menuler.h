#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QToolButton;
class Books;
class VelmorSettings;
class VelmorStatusBar;
struct Windows;

// The main window: menus, the coloured tool bar, the background picture and the status bar.
// Its commands open the other windows, start the updater, open the maker's web site and show
// the About box. Closing it ends the program.
class TMenuler1 final : public QMainWindow
{
    Q_OBJECT

public:
    TMenuler1(Books &books, Windows &windows, VelmorSettings &settings, QWidget *parent = nullptr);

    // Where "A&naliz" shows the analysis menu: a fixed offset from the window's top-left corner.
    QPoint analysisMenuPosition() const;
    // The updater's program file beside Velmor's own.
    static QString updaterPath();

    // The SQLite file the portfolio was opened on; empty for a PostgreSQL database, whose copies
    // are the server's business.
    void setDatabaseFile(const QString &path) { m_databaseFile = path; }
    // Set once a backup was restored: the program ends its event loop and start-up builds the
    // windows again on the restored books.
    bool restartRequested() const { return m_restartRequested; }

    QMenu *PopupMenu1;
    QToolButton *SpeedButton1; // &Alış
    QToolButton *SpeedButton2; // &Satış
    QToolButton *SpeedButton3; // A&naliz
    QToolButton *SpeedButton5; // &Hisse
    QToolButton *SpeedButton6; // &Portföy
    QToolButton *SpeedButton4; // Çı&kış
    VelmorStatusBar *RzStatusBar1;

    QAction *HisseAl1;
    QAction *Satlemleri1;
    QAction *KarAnalizMenu1;
    QAction *ZararAnalizMenu1;
    QAction *TumAnalizMenu1;
    QAction *Portfoy1;
    QAction *KapanisFiyatlari1;
    QAction *FiyatlariIceAktar1;
    QAction *HisseTanmlaro1;
    QAction *Parametreler1;
    QAction *Yardm2;
    QAction *Kelvano1;
    QAction *Gncelle1;
    QAction *YedektenGeriYukle1;
    QAction *Aboutus1;
    QAction *k1;
    QAction *KrAnalizi1;
    QAction *ZararAnalizi2;
    QAction *TmAnaliz1;

    void HisseAl1Click();
    void Satlemleri1Click();
    void KarAnalizMenu1Click();
    void ZararAnalizMenu1Click();
    void TumAnalizMenu1Click();
    void Portfoy1Click();
    void KapanisFiyatlari1Click();
    void FiyatlariIceAktar1Click();
    void SpeedButton3Click();
    void HisseTanmlaro1Click();
    void Parametreler1Click();
    void Yardm2Click();
    void Kelvano1Click();
    void Gncelle1Click();
    void YedektenGeriYukle1Click();
    void Aboutus1Click();
    void k1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    QToolButton *addSpeedButton(QWidget *bar, const QString &name, const QString &caption, const QString &picture, int width);

    Books &m_books;
    Windows &m_windows;
    VelmorSettings &m_settings;
    QString m_databaseFile;
    bool m_restartRequested = false;
};
