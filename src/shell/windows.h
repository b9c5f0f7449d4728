#pragma once

class QMenu;
class TMenuler1;
class TSatisForm1;
class TAlisForm1;
class TTanimForm1;
class THisseler1;
class TZararAnaliz1;
class TAlisIslem1;
class TSatisIslem1;
class TAboutBox;
class THisseSec1;
class TKarAnaliz1;
class TAnalizForm1;
class TTumAnaliz1;
class ClosingPricesWindow;
class HoldingsWindow;

// The program's windows, one instance each, filled in by start-up in creation order and kept until
// exit. Only the shell reads this registry: a window is handed the windows it opens (or a call that
// opens one made after it) when it is made. Include the header of a window to use it.
struct Windows
{
    TMenuler1 *Menuler1 = nullptr;
    TSatisForm1 *SatisForm1 = nullptr;
    TAlisForm1 *AlisForm1 = nullptr;
    TTanimForm1 *TanimForm1 = nullptr;
    THisseler1 *Hisseler1 = nullptr;
    TZararAnaliz1 *ZararAnaliz1 = nullptr;
    TAlisIslem1 *AlisIslem1 = nullptr;
    TSatisIslem1 *SatisIslem1 = nullptr;
    TAboutBox *AboutBox = nullptr;
    THisseSec1 *HisseSec1 = nullptr;
    TKarAnaliz1 *KarAnaliz1 = nullptr;
    TAnalizForm1 *AnalizForm1 = nullptr;
    TTumAnaliz1 *TumAnaliz1 = nullptr;
    ClosingPricesWindow *ClosingPrices = nullptr;
    HoldingsWindow *Holdings = nullptr;

    // The main window's analysis pop-up menu ("Kâr Analizi", "Zarar Analizi", "Tüm Analiz"), which
    // the analysis view's "Yeni Analiz" button shows too. Set with the main window.
    QMenu *PopupMenu1 = nullptr;
};
