// Draws the page-corner icons of the board: the page link and the pending animations.
// Usage: MakeBoardIcons <program folder>   (writes UI/Icon/PageLinker.png and UI/Icon/Animation.png)
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>

namespace {

constexpr int kSize = 40;

QImage Canvas()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Two interlocking rounded rings on a pale disc: "this page opens a file".
QImage LinkIcon()
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(30, 90, 170), 2));
    p.setBrush(QColor(225, 238, 255));
    p.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
    p.setPen(QPen(QColor(30, 90, 170), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.translate(kSize / 2.0, kSize / 2.0);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-15, -5, 16, 10), 5, 5);
    p.drawRoundedRect(QRectF(-1, -5, 16, 10), 5, 5);
    return image;
}

// A play triangle over a small motion trail: "animations wait on this page".
QImage AnimationIcon()
{
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(200, 110, 0), 2));
    p.setBrush(QColor(255, 240, 215));
    p.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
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
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeBoardIcons <program folder>\n");
        return 2;
    }
    const QString icons = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/UI/Icon");
    QDir().mkpath(icons);
    if (!LinkIcon().save(icons + QStringLiteral("/PageLinker.png"), "PNG")
        || !AnimationIcon().save(icons + QStringLiteral("/Animation.png"), "PNG")) {
        std::fprintf(stderr, "MakeBoardIcons: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
