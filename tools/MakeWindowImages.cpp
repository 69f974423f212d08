// Draws the pictures of the board's small windows: the veil's exit button, the dustbin, the
// about box and the media player's buttons, at the sizes of ui/BoardWindowImages.h.
// Usage: MakeWindowImages <program folder>
#include "tools/GeneratorSupport.h"
#include "ui/BoardWindowImages.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A rounded red button with a white cross: readable from the back of a classroom.
QImage VeilExit()
{
    QImage image = Blank(kVeilExitWidth, kVeilExitHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kVeilExitHeight);
    fill.setColorAt(0, QColor(226, 72, 62));
    fill.setColorAt(1, QColor(176, 38, 32));
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, kVeilExitWidth - 2, kVeilExitHeight - 2), 14, 14);
    const qreal c = kVeilExitHeight / 2.0;
    const qreal x = kVeilExitWidth / 2.0;
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - 11, c - 11), QPointF(x + 11, c + 11));
    p.drawLine(QPointF(x + 11, c - 11), QPointF(x - 11, c + 11));
    return image;
}

// A grey bin with a lid and ribs.
QImage Dustbin()
{
    const int s = kDustbinSize;
    QImage image = Blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 64, 72), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(196, 202, 212));
    QPainterPath bin;
    bin.moveTo(s * 0.22, s * 0.30);
    bin.lineTo(s * 0.78, s * 0.30);
    bin.lineTo(s * 0.70, s * 0.92);
    bin.lineTo(s * 0.30, s * 0.92);
    bin.closeSubpath();
    p.drawPath(bin);
    p.drawRoundedRect(QRectF(s * 0.14, s * 0.18, s * 0.72, s * 0.10), 3, 3);
    p.drawRoundedRect(QRectF(s * 0.40, s * 0.08, s * 0.20, s * 0.10), 2, 2);
    for (double x : {0.38, 0.50, 0.62})
        p.drawLine(QPointF(s * x, s * 0.40), QPointF(s * x, s * 0.82));
    return image;
}

// The program's name over a calm gradient, with a stroke of ink under it.
QImage About()
{
    QImage image(kAboutWidth, kAboutHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, kAboutWidth, kAboutHeight);
    fill.setColorAt(0, QColor(32, 86, 150));
    fill.setColorAt(1, QColor(20, 140, 130));
    p.fillRect(image.rect(), fill);
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, kAboutWidth - 2, kAboutHeight - 2));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(56);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 60, kAboutWidth, 80), Qt::AlignCenter, QStringLiteral("Vantora"));

    QPainterPath ink;
    ink.moveTo(120, 170);
    ink.cubicTo(180, 140, 260, 200, 360, 160);
    p.setPen(QPen(QColor(250, 210, 60), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(ink);

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(18);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRect(0, 200, kAboutWidth, 40), Qt::AlignCenter, QStringLiteral("Classroom board"));
    return image;
}

// The media player's buttons: a blue symbol on a light rounded key. 0 play, 1 pause, 2 stop.
QImage MediaButton(int symbol)
{
    const int w = kMediaButtonWidth, h = kMediaButtonHeight;
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 140, 170), 1));
    p.setBrush(QColor(232, 238, 246));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 74, 160));
    const qreal cx = w / 2.0, cy = h / 2.0, s = h * 0.3;
    if (symbol == 0) {
        const QPointF triangle[] = {{cx - s * 0.8, cy - s}, {cx + s, cy}, {cx - s * 0.8, cy + s}};
        p.drawPolygon(triangle, 3);
    } else if (symbol == 1) {
        p.drawRect(QRectF(cx - s, cy - s, s * 0.7, 2 * s));
        p.drawRect(QRectF(cx + s * 0.3, cy - s, s * 0.7, 2 * s));
    } else {
        p.drawRect(QRectF(cx - s, cy - s, 2 * s, 2 * s));
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr char kTool[] = "MakeWindowImages";
    const QString root = ProgramFolderArgument(argc, argv, kTool);
    if (root.isEmpty())
        return 2;
    // Text needs the font database, which needs an application object; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString icons = root + QStringLiteral("/UI/Icon");
    const bool ok = SavePng(VeilExit(), icons, QStringLiteral("ExitHodeN.png"), kTool)
                    && SavePng(Dustbin(), icons, QStringLiteral("DustbinDlg.png"), kTool)
                    && SavePng(About(), icons, QStringLiteral("AboutDlg.png"), kTool)
                    && SavePng(MediaButton(0), icons, QStringLiteral("PlayN.png"), kTool)
                    && SavePng(MediaButton(1), icons, QStringLiteral("PauseN.png"), kTool)
                    && SavePng(MediaButton(2), icons, QStringLiteral("StopN.png"), kTool);
    return ok ? 0 : 1;
}
