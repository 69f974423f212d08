// Draws the board window's own pictures: its cursors (with the hot spots of app/BoardCursors.h),
// the program icon and the logo start page.
// Usage: MakeShellImages <program folder>
#include "app/BoardCursors.h"
#include "tools/GeneratorSupport.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>

namespace {

// Paints a set of cursors, a 64 px icon and a 1280 x 720 start page, and saves them as PNG files
// in two folders below the given one. main walks the cursor table and an array of paint functions
// side by side, so the order of the two must agree. Draw gives a paint function a transparent
// canvas and returns the image. The cursor shapes use fixed coordinates that fill a 32 px square,
// whereas the icon and the page are built from fractions of their size and share one glyph.
constexpr int S = kBoardCursorSize;

// Black lines with a white rim read on every page colour.
void Outlined(QPainter& p, const QPainterPath& path)
{
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice, wide white first. The 1.5 px black line then leaves (3.5 -
    // 1.5) / 2 = 1 px of white on either side.
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath Arrow(QPointF from, QPointF to)
{
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    // The line runs backwards from the tip, so both barbs start at the tip and turn 35 degrees
    // away from the shaft. For an arrow from (16, 16) to (16, 3) they end near (19.4, 7.9) and
    // (12.6, 7.9).
    const QLineF line(to, from);
    QLineF a = line;
    a.setLength(6);
    a.setAngle(line.angle() + 35);
    QLineF b = line;
    b.setLength(6);
    b.setAngle(line.angle() - 35);
    path.moveTo(a.p2());
    path.lineTo(to);
    path.lineTo(b.p2());
    return path;
}

void DrawPen(QPainter& p)
{
    // A pencil lying from the bottom-left tip to the top right.
    QPainterPath body;
    body.moveTo(2, 29);
    body.lineTo(6, 20);
    body.lineTo(24, 2);
    body.lineTo(29, 7);
    body.lineTo(11, 25);
    body.closeSubpath();
    // The wide white stroke goes under the filled body and shows as a rim outside the thinner
    // black outline.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(body);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(250, 210, 60));
    p.drawPath(body);
    QPainterPath tip;
    tip.moveTo(2, 29);
    tip.lineTo(6, 20);
    tip.lineTo(11, 25);
    tip.closeSubpath();
    p.setBrush(Qt::black);
    p.drawPath(tip);
}

void DrawMove(QPainter& p)
{
    QPainterPath path;
    // The arrows are joined in one path before Outlined strokes it, so the white rim of one can't
    // cover the black line of another where they meet.
    path.addPath(Arrow({16, 16}, {16, 3}));
    path.addPath(Arrow({16, 16}, {16, 29}));
    path.addPath(Arrow({16, 16}, {3, 16}));
    path.addPath(Arrow({16, 16}, {29, 16}));
    Outlined(p, path);
}

void DrawRotate(QPainter& p)
{
    QPainterPath arc;
    // Without arcMoveTo the path would begin with a line from (0, 0). The arc starts at 120
    // degrees and turns 270 counter-clockwise, so it ends at 30 degrees, near (24.7, 11), where
    // the arrowhead goes.
    arc.arcMoveTo(QRectF(6, 6, 20, 20), 120);
    arc.arcTo(QRectF(6, 6, 20, 20), 120, 270);
    const QPointF end = arc.currentPosition();
    arc.addPath(Arrow(end + QPointF(-6, 2), end));
    Outlined(p, arc);
}

void DrawScale(QPainter& p)
{
    QPainterPath path = Arrow({16, 16}, {4, 4});
    path.addPath(Arrow({16, 16}, {28, 28}));
    Outlined(p, path);
}

void DrawEraser(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(245, 245, 245));
    p.drawRoundedRect(QRectF(7, 9, 18, 14), 3, 3);
    p.setBrush(QColor(230, 90, 110));
    p.drawRoundedRect(QRectF(7, 9, 7, 14), 3, 3);
}

void DrawHandle(QPainter& p)
{
    // A pointing finger over a fist.
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 2, 6, 18), 3, 3);
    hand.addRoundedRect(QRectF(6, 14, 18, 14), 5, 5);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(hand.simplified());
}

void DrawFill(QPainter& p)
{
    // A tipped bucket pouring a drop at the hot spot.
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.save();
    // The bucket is drawn round the origin and then turned and moved to (18, 14). The restore puts
    // the drop back into plain cursor coordinates.
    p.translate(18, 14);
    p.rotate(-35);
    p.drawRect(QRectF(-7, -8, 14, 16));
    p.restore();
    p.setBrush(QColor(40, 120, 220));
    p.drawEllipse(QPointF(5, 25), 3, 3);
}

void DrawPan(QPainter& p)
{
    // An open hand: four fingers and a thumb on a palm.
    QPainterPath hand;
    // The fingers start at x = 8, 12.5, 17 and 21.5 and are 4 wide; the outer two begin 3 px lower
    // than the middle ones.
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(8 + i * 4.5, 3 + (i == 0 || i == 3 ? 3 : 0), 4, 14), 2, 2);
    hand.addRoundedRect(QRectF(3, 13, 8, 4), 2, 2);
    hand.addRoundedRect(QRectF(8, 12, 17, 16), 5, 5);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(hand.simplified());
}

QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Draw(int w, int h, const std::function<void(QPainter&)>& paint)
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint(p);
    return image;
}

// A white board with a red stroke: the program icon and the heart of the logo page.
void DrawBoardGlyph(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 74, 140));
    // All measures derive from r, so the glyph serves both the 64 px icon and the logo page, where
    // it is about 259 px wide.
    p.drawRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
    const QRectF board = r.adjusted(r.width() * 0.14, r.height() * 0.2, -r.width() * 0.14, -r.height() * 0.2);
    p.setBrush(Qt::white);
    p.drawRect(board);
    QPainterPath stroke;
    stroke.moveTo(board.left() + board.width() * 0.12, board.bottom() - board.height() * 0.3);
    stroke.cubicTo(board.left() + board.width() * 0.35, board.top(), board.left() + board.width() * 0.55,
                   board.bottom(), board.right() - board.width() * 0.12, board.top() + board.height() * 0.25);
    p.setBrush(Qt::NoBrush);
    // The stroke is 6% of the width, about 3.8 px in the icon; the minimum of 2 px takes over for
    // glyphs less than about 33 px wide.
    p.setPen(QPen(QColor(220, 30, 30), std::max(2.0, r.width() * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stroke);
}

void DrawLogoPage(QPainter& p, int w, int h)
{
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(236, 243, 252));
    sky.setColorAt(1, QColor(200, 220, 245));
    p.fillRect(QRect(0, 0, w, h), sky);
    // Positions and font sizes are fractions of the height. At 720 the glyph covers 115 to 374,
    // the title box 418 to 547 and the line below it 547 to 605, so nothing overlaps.
    const double side = h * 0.36;
    DrawBoardGlyph(p, QRectF((w - side) / 2, h * 0.16, side, side));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(int(h * 0.12));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 74, 140));
    p.drawText(QRectF(0, h * 0.58, w, h * 0.18), Qt::AlignCenter, QStringLiteral("Vantora"));
    font.setBold(false);
    font.setPixelSize(int(h * 0.045));
    p.setFont(font);
    p.setPen(QColor(70, 90, 120));
    p.drawText(QRectF(0, h * 0.76, w, h * 0.08), Qt::AlignCenter, QStringLiteral("classroom board"));
}

} // namespace

int main(int argc, char** argv)
{
    constexpr char kTool[] = "MakeShellImages";
    const QString root = ProgramFolderArgument(argc, argv, kTool);
    if (root.isEmpty())
        return 2;
    // Text needs the font database, which needs an application object; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable must already be set when it runs.
    QGuiApplication app(argc, argv);
    const QString cursors = root + QStringLiteral("/UI/Cursor");
    const QString icons = root + QStringLiteral("/UI/Icon");

    const std::function<void(QPainter&)> painters[] = {DrawPen, DrawMove, DrawRotate, DrawScale,
                                                       DrawEraser, DrawHandle, DrawFill, DrawPan};
    // This compares just the two counts. A change of order in kBoardCursors compiles and would
    // save a drawing under another cursor's file name, so both lists must be edited together.
    static_assert(std::size(painters) == std::size(kBoardCursors));
    bool ok = true;
    // The &= doesn't short-circuit: later pictures are still written after a failure, and the exit
    // code becomes 1.
    for (size_t i = 0; i < std::size(kBoardCursors); ++i)
        ok &= SavePng(Draw(S, S, painters[i]), cursors, QString::fromLatin1(kBoardCursors[i].file), kTool);

    ok &= SavePng(Draw(64, 64, [](QPainter& p) { DrawBoardGlyph(p, QRectF(0, 0, 64, 64)); }), icons,
                  QStringLiteral("Vantora.png"), kTool);
    // As compile-time constants these can be used in the lambda below without being captured.
    constexpr int kLogoWidth = 1280, kLogoHeight = 720;
    ok &= SavePng(Draw(kLogoWidth, kLogoHeight, [](QPainter& p) { DrawLogoPage(p, kLogoWidth, kLogoHeight); }),
                  icons, QStringLiteral("StartPageLogo.png"), kTool);
    return ok ? 0 : 1;
}
