// Draws the page-corner icons of the board (the page link and the pending animations) and the
// cover tool's picture.
// Usage: MakeBoardIcons <program folder>   (writes UI/Icon/PageLinker.png, UI/Icon/Animation.png
// and UI/Icon/Cover.bmp)
#include "tools/GeneratorSupport.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

constexpr int kSize = 40;

// A round framed badge for the sign drawn on it; the painter is left open on the image.
void Badge(QPainter& p, QImage& image, QColor frame, QColor fill)
{
    image = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(frame, 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
}

// Two interlocking rounded links: "this page opens a file".
QImage LinkIcon()
{
    QImage image;
    QPainter p;
    Badge(p, image, QColor(30, 90, 170), QColor(225, 238, 255));
    p.setPen(QPen(QColor(30, 90, 170), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.translate(kSize / 2.0, kSize / 2.0);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-15, -5, 16, 10), 5, 5);
    p.drawRoundedRect(QRectF(-1, -5, 16, 10), 5, 5);
    p.end();
    return image;
}

// A play triangle with a short motion trail: "animations wait on this page".
QImage AnimationIcon()
{
    QImage image;
    QPainter p;
    Badge(p, image, QColor(200, 110, 0), QColor(255, 240, 215));
    QPainterPath play;
    play.moveTo(15, 10);
    play.lineTo(31, 20);
    play.lineTo(15, 30);
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 0));
    p.drawPath(play);
    p.setPen(QPen(QColor(230, 120, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 16), QPointF(11, 16));
    p.drawLine(QPointF(6, 24), QPointF(11, 24));
    p.end();
    return image;
}

// The cover tool's tile: a silver scratch-card ground with fine diagonal hatching, which the
// cover eraser scratches away to show what lies beneath.
QImage CoverTile()
{
    constexpr int kTile = 64;
    QImage image(kTile, kTile, QImage::Format_RGB32);
    image.fill(QColor(178, 182, 188));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(160, 164, 171), 2));
    for (int d = -kTile; d < kTile; d += 8)
        p.drawLine(QPointF(d, kTile), QPointF(d + kTile, 0));
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr char kTool[] = "MakeBoardIcons";
    const QString root = ProgramFolderArgument(argc, argv, kTool);
    if (root.isEmpty())
        return 2;
    const QString icons = root + QStringLiteral("/UI/Icon");
    const bool ok = SavePng(LinkIcon(), icons, QStringLiteral("PageLinker.png"), kTool)
                    && SavePng(AnimationIcon(), icons, QStringLiteral("Animation.png"), kTool)
                    && SavePng(CoverTile(), icons, QStringLiteral("Cover.bmp"), kTool, "BMP");
    return ok ? 0 : 1;
}
