// Draws Velmor's pictures (tool-button icons, program icon, About picture, main-window
// background) into resources/pictures. Run by hand after changing a drawing; the results are
// committed and compiled in through velmor.qrc.
//
//     cmake --build build --target velmor_draw_pictures && build/src/shell/velmor_draw_pictures resources/pictures
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// Every picture except the background starts from this image. Format_ARGB32_Premultiplied has an
// alpha channel, and QImage leaves new pixels uninitialised, so the fill to transparent makes
// every spot that is not painted see-through in the saved PNG.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws a block arrow on the 32×32 grid. Its head spans x 4 to 28, with the tip at y 3 (up) or y
// 29 (down). Its shaft runs from x 11 to 21 out to the opposite edge. The head's base lies at y 16
// in both cases, so the down arrow is the up arrow mirrored about that line.
void arrow(QPainter &p, QColor colour, bool up)
{
    QPainterPath path;
    if (up) {
        path.moveTo(16, 3);
        path.lineTo(28, 16);
        path.lineTo(21, 16);
        path.lineTo(21, 29);
        path.lineTo(11, 29);
        path.lineTo(11, 16);
        path.lineTo(4, 16);
    } else {
        path.moveTo(16, 29);
        path.lineTo(28, 16);
        path.lineTo(21, 16);
        path.lineTo(21, 3);
        path.lineTo(11, 3);
        path.lineTo(11, 16);
        path.lineTo(4, 16);
    }
    // Closing the path joins the last point (4,16) back to the tip, so the outline is stroked all
    // the way round.
    path.closeSubpath();
    // The fill runs diagonally: a lighter shade at the top-left corner and the plain colour at the
    // bottom-right. The outline uses a darker shade of the same colour.
    QLinearGradient fill(0, 0, 32, 32);
    fill.setColorAt(0, colour.lighter(150));
    fill.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(fill);
    p.drawPath(path);
}

// The buy icon is a green arrow pointing up; sellIcon draws the same shape in red, pointing down.
QImage buyIcon()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    arrow(p, QColor(46, 160, 67), true);
    return image;
}

QImage sellIcon()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    arrow(p, QColor(207, 52, 52), false);
    return image;
}

QImage analysisIcon()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Three bars, each 7 wide and 9 apart. Bar i starts at x = 4 + 9i (x 4, 13 and 22). Every
    // bar's bottom sits at y 29, because its top is 29 minus its height: for example, 29 − 26 = 3
    // for the tallest.
    const QColor bars[] = {QColor(250, 190, 60), QColor(90, 200, 250), QColor(120, 220, 120)};
    const int heights[] = {12, 20, 26};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(bars[i].darker(170), 1));
        p.setBrush(bars[i]);
        p.drawRect(QRectF(4 + i * 9, 29 - heights[i], 7, heights[i]));
    }
    // The white baseline is drawn after the bars, one pixel below their bottoms, so the bars
    // cannot cover it.
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(2, 30, 30, 30);
    return image;
}

QImage stockIcon()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(250, 250, 245));
    p.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
    p.setPen(QPen(QColor(66, 125, 170), 2));
    // The ruled lines fall at y 9, 14, 19 and 24, so the page shows four lines.
    for (int y = 9; y <= 24; y += 5)
        p.drawLine(10, y, 22, y);
    return image;
}

QImage exitIcon()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A rectangle with a small round knob at (16,17), then a white arrow from x 18 to 29. The
    // arrow's two short strokes meet the shaft at its tip (29,16), and the round caps and joins
    // soften that point.
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(190, 130, 70));
    p.drawRect(QRectF(5, 3, 14, 26));
    p.setBrush(QColor(250, 220, 90));
    p.drawEllipse(QPointF(16, 17), 1.5, 1.5);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(18, 16, 29, 16);
    p.drawLine(25, 12, 29, 16);
    p.drawLine(25, 20, 29, 16);
    return image;
}

// A pie with one slice pulled out: the portfolio overview.
QImage portfolioIcon()
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pie(3, 5, 24, 24);
    p.setPen(QPen(QColor(40, 70, 110), 1));
    p.setBrush(QColor(90, 200, 250));
    // Qt measures pie angles in sixteenths of a degree, counterclockwise from three o'clock. This
    // slice covers 90°–240° and the next covers 240°–360°. The last slice, 0°–90°, is drawn in a
    // rectangle shifted 3 right and 2 up, which makes it stand out from the rest.
    p.drawPie(pie, 90 * 16, 150 * 16);
    p.setBrush(QColor(120, 220, 120));
    p.drawPie(pie, 240 * 16, 120 * 16);
    p.setBrush(QColor(250, 190, 60));
    p.drawPie(pie.translated(3, -2), 0, 90 * 16);
    return image;
}

// A rising line over a rounded square in the tool bar's blue: the program's icon.
QImage programIcon(int w, int h)
{
    // Every coordinate is scaled from w and h, so the same drawing yields both the 64×64 program
    // icon and the 65×57 About picture.
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(96, 160, 210));
    fill.setColorAt(1, QColor(40, 90, 140));
    p.setPen(QPen(QColor(30, 60, 100), 1.5));
    p.setBrush(fill);
    // The 1.5 inset keeps the 1.5-wide pen stroke inside the image. The corner radii are a sixth
    // of each side.
    p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), w / 6.0, h / 6.0);
    QPainterPath line;
    // The points are fractions of the size. The line rises overall from 0.75·h to 0.25·h, with one
    // dip at 0.62·h.
    line.moveTo(w * 0.15, h * 0.75);
    line.lineTo(w * 0.38, h * 0.5);
    line.lineTo(w * 0.55, h * 0.62);
    line.lineTo(w * 0.85, h * 0.25);
    // The pen width scales with the width: w/14, about 4.6 px at w = 64.
    p.setPen(QPen(QColor(255, 230, 120), w / 14.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The letter is a third of the height (21 px at h = 64), set bold in the top-left part of the
    // square.
    font.setPixelSize(h / 3);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(w * 0.08, h * 0.05, w * 0.5, h * 0.4), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("V"));
    return image;
}

QImage background()
{
    // Format_RGB32 has no alpha channel, which suits the JPEG this image is saved as. The gradient
    // fill below covers every pixel, so no uninitialised pixels reach the file.
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow is centred right of the middle near the top, with a radius of 900. It darkens
    // through the stops at 0, 0.6 and 1, so the corners far from the centre come out darkest.
    QRadialGradient glow(QPointF(700, 250), 900);
    glow.setColorAt(0, QColor(236, 242, 248));
    glow.setColorAt(0.6, QColor(196, 214, 232));
    glow.setColorAt(1, QColor(150, 180, 210));
    p.fillRect(image.rect(), glow);
    // A faint price line across the picture.
    QPainterPath line;
    line.moveTo(0, 600);
    // Each point moves x on by 80 from 0. The 13 points end at x = 1040, just past the 1024 width,
    // so the line runs off the right edge while falling overall from y 600 to 290.
    const int points[] = {560, 590, 520, 540, 470, 500, 420, 450, 380, 400, 330, 350, 290};
    int x = 0;
    for (int y : points)
        line.lineTo(x += 80, y);
    p.setPen(QPen(QColor(255, 255, 255, 150), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(QPen(QColor(66, 125, 170, 60), 2));
    // Grid lines every 64 px in translucent blue: 16 vertical lines (x 0 to 960) and 12 horizontal
    // lines (y 0 to 704).
    for (int gx = 0; gx < 1024; gx += 64)
        p.drawLine(gx, 0, gx, 768);
    for (int gy = 0; gy < 768; gy += 64)
        p.drawLine(0, gy, 1024, gy);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is chosen before QGuiApplication is created, so the tool runs without
    // a display. The QGuiApplication itself is still needed, because QPainter text and QFont
    // require one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A missing output directory exits with status 2, kept apart from status 1 for a save that
    // fails.
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmor_draw_pictures OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The && chain stops at the first failed save, so the pictures after it are not written and
    // the exit status is 1. The About picture is the program icon drawn at 65×57, and the
    // background is saved as JPEG at quality 85.
    bool ok = buyIcon().save(out.filePath(QStringLiteral("alis.png")))
        && sellIcon().save(out.filePath(QStringLiteral("satis.png")))
        && analysisIcon().save(out.filePath(QStringLiteral("analiz.png")))
        && stockIcon().save(out.filePath(QStringLiteral("hisse.png")))
        && exitIcon().save(out.filePath(QStringLiteral("cikis.png")))
        && portfolioIcon().save(out.filePath(QStringLiteral("portfoy.png")))
        && programIcon(64, 64).save(out.filePath(QStringLiteral("velmor.png")))
        && programIcon(65, 57).save(out.filePath(QStringLiteral("about.png")))
        && background().save(out.filePath(QStringLiteral("background.jpg")), "JPEG", 85);
    return ok ? 0 : 1;
}
