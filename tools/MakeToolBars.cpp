// Writes the toolbar layout "UI/MainToolBar.xml", the skins of the main toolbar, the
// sub-toolbar and the screen-capture toolbar, the group marker and the pictures of every
// button, from the tables the toolbars themselves use (ui/ToolBarLayout.h).
// Usage: MakeToolBars <program folder>
#include "tools/GeneratorSupport.h"
#include "ui/CustomKeysLayout.h"
#include "ui/ToolBarLayout.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Paints the toolbar pictures and writes three XML files that describe the bars, the custom keys
// and the user profile. Pictures and XML are produced from the same button tables, and both get
// their file names from ButtonImageFile, so what the layout refers to is what was saved. An icon
// passes from DrawIcon, on a 24-unit grid, through PaintIcon, which fits it to the button, to
// ButtonPicture, which adds the look. main writes the pictures first and the XML after them, and
// skips whatever is left after the first failure.
constexpr char kTool[] = "MakeToolBars";

// Icons are drawn on a 24 x 24 grid scaled into the button; strokes are thick so that they
// read from the back of a classroom.
constexpr double kGrid = 24.0;
constexpr double kLine = 2.2;
// The colours here are namespace-scope objects that DrawIcon copies into its own static tables on
// first use, which is after main has started.
const QColor kInk = QColor::fromRgba(kIconInk);
const QColor kRed(220, 40, 40);
const QColor kGreen(40, 150, 70);
const QColor kBlue(40, 110, 210);
const QColor kYellow(250, 215, 40);
const QColor kPink(240, 130, 150);
const QColor kOrange(240, 140, 30);

// Widths are in grid units while an icon is drawn, since the painter is scaled; in the skins,
// which aren't scaled, the same numbers are pixels.
QPen Stroke(const QColor& colour = kInk, double width = kLine)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPolygonF Poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

// The corners lie evenly on a circle, and step says how many places to move on for the next one.
// Five corners with step 2 are visited as 0, 2, 4, 1, 3 and give a star; step 1 gives a pentagon.
// The step must share no factor with the number of corners, or points repeat. As y points down,
// -90 degrees is the top.
QPolygonF RegularPolygon(QPointF centre, double radius, int corners, double startDegrees, int step = 1)
{
    QPolygonF p;
    for (int i = 0; i < corners; ++i) {
        const double a = (startDegrees + 360.0 * ((i * step) % corners) / corners) * M_PI / 180.0;
        p << QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    }
    return p;
}

// A sheet with its top right corner cut off by 4 units, so r must be wider and higher than that.
void Page(QPainter& g, const QRectF& r, const QBrush& fill)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    g.setPen(Stroke(kInk, 1.8));
    g.setBrush(fill);
    g.drawPath(path);
}

void Arrow(QPainter& g, bool left)
{
    // A bold chevron arrow.
    QPolygonF p = Poly({{4, 12}, {12, 4}, {12, 9}, {20, 9}, {20, 15}, {12, 15}, {12, 20}});
    // Mirroring takes x to 24 - x, so the tip moves from 4 to 20 and the shaft's end from 20 to 4;
    // y stays as it is.
    if (!left)
        for (QPointF& pt : p)
            pt.setX(kGrid - pt.x());
    g.setPen(Stroke(kInk, 1.5));
    g.setBrush(kBlue);
    g.drawPolygon(p);
}

void CurvedArrow(QPainter& g, bool back)
{
    g.save();
    // The redo arrow is the undo arrow mirrored: moving by 24 and scaling x by -1 sends x to 24 -
    // x. The restore at the end is needed, or whatever is drawn next would be mirrored too.
    if (!back) {
        g.translate(kGrid, 0);
        g.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(7, 10);
    arc.cubicTo(12, 4, 21, 7, 20, 14);
    arc.cubicTo(19.5, 18, 16, 20, 12, 20);
    g.setPen(Stroke(kInk, 2.6));
    g.setBrush(Qt::NoBrush);
    g.drawPath(arc);
    g.setPen(Qt::NoPen);
    g.setBrush(kInk);
    // The head is filled without a pen and overlaps the start of the curve at (7, 10), which hides
    // the round end of the line.
    g.drawPolygon(Poly({{3, 6}, {11, 6}, {5, 14}}));
    g.restore();
}

void Pencil(QPainter& g, const QColor& tip, double width = 4.5)
{
    // The shaft is a dark line with a yellow one 2 units thinner on top, which leaves an edge 1
    // unit wide on either side. The yellow line is also shorter at both ends, and flat caps keep
    // it from covering the dark ends.
    g.setPen(QPen(kInk, width + 2, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(QPointF(8, 16), QPointF(19, 5));
    g.setPen(QPen(kYellow, width, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(QPointF(8.5, 15.5), QPointF(18.5, 5.5));
    g.setPen(Stroke(kInk, 1.2));
    g.setBrush(tip);
    // The point has a fixed size and doesn't follow width, so a thin pencil gets the same tip as a
    // thick one.
    g.drawPolygon(Poly({{4, 20}, {6.2, 13.8}, {10.2, 17.8}}));
}

void EraserBlock(QPainter& g, const QRectF& r)
{
    g.save();
    g.translate(r.center());
    g.rotate(-35);
    // The block takes the full width of r but half its height, then turns by 35 degrees about the
    // centre. r is therefore the room the eraser occupies, not its own size: 18 x 14 gives a block
    // of 18 x 7.
    const QRectF block(-r.width() / 2, -r.height() / 4, r.width(), r.height() / 2);
    g.setPen(Stroke(kInk, 1.6));
    g.setBrush(kPink);
    g.drawRoundedRect(block, 2, 2);
    g.setBrush(Qt::white);
    // The white part is drawn over the left 40% of the pink block, so it has to come second.
    g.drawRoundedRect(QRectF(block.left(), block.top(), block.width() * 0.4, block.height()), 2, 2);
    g.restore();
}

void Magnifier(QPainter& g, int sign)
{
    g.setPen(Stroke(kInk, 2.4));
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    g.setPen(Stroke(kInk, 3.6));
    g.drawLine(QPointF(15, 15), QPointF(21, 21));
    g.setPen(Stroke(kInk, 2.2));
    // A sign of 0 leaves the glass empty, a negative one draws the bar of a minus, and a positive
    // one adds the upright that makes it a plus.
    if (sign != 0)
        g.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (sign > 0)
        g.drawLine(QPointF(10, 7), QPointF(10, 13));
}

void Monitor(QPainter& g, const QBrush& screen)
{
    // The pen and the screen brush stay set on return; callers that draw on the screen afterwards
    // set their own.
    g.setPen(Stroke(kInk, 2));
    g.setBrush(screen);
    g.drawRoundedRect(QRectF(3, 4, 18, 12), 1.5, 1.5);
    g.drawLine(QPointF(12, 16), QPointF(12, 20));
    g.drawLine(QPointF(7, 20.5), QPointF(17, 20.5));
}

void PictureFrame(QPainter& g, const QRectF& r)
{
    g.setPen(Stroke(kInk, 1.8));
    g.setBrush(QColor(200, 230, 255));
    g.drawRect(r);
    g.setPen(Qt::NoPen);
    g.setBrush(kGreen);
    // The hill stays 1 unit inside the frame's left and bottom lines, while its peak follows the
    // size of r, as does the sun.
    g.drawPolygon(Poly({{r.left() + 1, r.bottom() - 1}, {r.left() + r.width() * 0.4, r.top() + r.height() * 0.45},
                        {r.left() + r.width() * 0.65, r.bottom() - 1}}));
    g.setBrush(kOrange);
    // Both radii are taken from the width, so the sun stays round when r isn't square.
    g.drawEllipse(QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.3), r.width() * 0.11, r.width() * 0.11);
}

// Sets up the painter for an unfilled shape but draws nothing itself. A caller can still replace
// the pen afterwards, as the smart pen and the figures icon do.
void Outline(QPainter& g)
{
    g.setPen(Stroke(kInk, 2.2));
    g.setBrush(Qt::NoBrush);
}

void FourArrows(QPainter& g)
{
    // The lines end at 3 and 21, inside the heads, whose points reach out to 1.5 and 22.5; a line
    // run right to the point would blunt it.
    g.setPen(Stroke(kInk, 2.2));
    g.drawLine(QPointF(12, 3), QPointF(12, 21));
    g.drawLine(QPointF(3, 12), QPointF(21, 12));
    g.setPen(Qt::NoPen);
    g.setBrush(kInk);
    g.drawPolygon(Poly({{12, 1.5}, {8.5, 6}, {15.5, 6}}));
    g.drawPolygon(Poly({{12, 22.5}, {8.5, 18}, {15.5, 18}}));
    g.drawPolygon(Poly({{1.5, 12}, {6, 8.5}, {6, 15.5}}));
    g.drawPolygon(Poly({{22.5, 12}, {18, 8.5}, {18, 15.5}}));
}

// Red corner marks around a rectangle: the part of the screen a capture takes.
void CaptureCorners(QPainter& g, const QRectF& r)
{
    // The arms are a third of the shorter side, so the marks of neighbouring corners can't touch.
    // For 15 x 9 an arm is 3 long, and 3 units stay open between two marks on the short side.
    const double arm = std::min(r.width(), r.height()) / 3;
    g.setPen(Stroke(kRed, 2));
    g.setBrush(Qt::NoBrush);
    g.drawPolyline(Poly({{r.left(), r.top() + arm}, r.topLeft(), {r.left() + arm, r.top()}}));
    g.drawPolyline(Poly({{r.right() - arm, r.top()}, r.topRight(), {r.right(), r.top() + arm}}));
    g.drawPolyline(Poly({{r.right(), r.bottom() - arm}, r.bottomRight(), {r.right() - arm, r.bottom()}}));
    g.drawPolyline(Poly({{r.left() + arm, r.bottom()}, r.bottomLeft(), {r.left(), r.bottom() - arm}}));
}

// Draws one icon on the 24 x 24 grid with the painter as PaintIcon has scaled it. Pen and brush
// carry over from one drawing step to the next, so a case has to set what it needs before its
// first shape. Nothing is restored at the end; PaintIcon does that. There is no default case: a
// new ButtonIcon value without a case of its own yields an empty picture, not an error.
void DrawIcon(QPainter& g, ButtonIcon icon)
{
    using I = ButtonIcon;
    switch (icon) {
    case I::Select:
        g.setPen(Stroke(Qt::white, 1.2));
        g.setBrush(kInk);
        g.drawPolygon(Poly({{6, 2.5}, {6, 19.5}, {10, 15.5}, {13, 21.5}, {16, 20}, {13, 14.5}, {18.5, 14.5}}));
        break;
    case I::Pages:
    case I::WhitePage:
        Page(g, QRectF(5, 3, 13, 18), Qt::white);
        // Both icons show a white sheet; the green plus marks the one that stands for the whole
        // pages group.
        if (icon == I::Pages) {
            g.setPen(Stroke(kGreen, 3));
            g.drawLine(QPointF(17, 13), QPointF(17, 21));
            g.drawLine(QPointF(13, 17), QPointF(21, 17));
        }
        break;
    case I::BlackPage: Page(g, QRectF(5, 3, 14, 18), QColor(20, 20, 20)); break;
    case I::GreenPage: Page(g, QRectF(5, 3, 14, 18), QColor(0, 70, 15)); break;
    case I::TransparentPage: {
        Page(g, QRectF(5, 3, 14, 18), Qt::white);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(180, 190, 200));
        // Grey squares of 4 units fall where x + y is even, giving a chequered pattern of 3 by 4
        // cells from (6.5, 5) to (18.5, 21) on the white sheet.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                if ((x + y) % 2 == 0)
                    g.drawRect(QRectF(6.5 + x * 4, 5 + y * 4, 4, 4));
        break;
    }
    case I::ScreenPage: Monitor(g, kBlue); break;
    case I::PicturePages:
        Page(g, QRectF(8, 2, 12, 16), Qt::white);
        PictureFrame(g, QRectF(3, 9, 13, 11));
        break;
    case I::DeletePage:
        Page(g, QRectF(4, 3, 13, 18), Qt::white);
        g.setPen(Stroke(kRed, 3));
        g.drawLine(QPointF(13, 17), QPointF(21, 17));
        break;
    case I::Pens:
    case I::Pen: Pencil(g, kRed); break;
    case I::Brush:
        g.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(12, 12), QPointF(20, 4));
        g.setPen(Stroke(kInk, 1.2));
        g.setBrush(kBlue);
        g.drawEllipse(QPointF(8.5, 15.5), 4, 4);
        g.drawPolygon(Poly({{3, 21}, {5.5, 14}, {10, 18.5}}));
        break;
    case I::Highlighter:
        g.setPen(Qt::NoPen);
        // The marked strip is half transparent and drawn first, so the pen lies on top of it.
        g.setBrush(QColor(250, 230, 40, 170));
        g.drawRect(QRectF(2, 15, 20, 6));
        g.setPen(QPen(kInk, 6, Qt::SolidLine, Qt::FlatCap));
        g.drawLine(QPointF(9, 12), QPointF(18, 3));
        g.setPen(Stroke(kInk, 1));
        g.setBrush(kYellow);
        g.drawPolygon(Poly({{5, 17}, {6, 11.5}, {10.5, 16}}));
        break;
    case I::Texture:
        // The pen is made from a patterned brush, so the stroke itself is dotted; the thin pencil
        // is drawn over it.
        g.setPen(QPen(QBrush(kGreen, Qt::Dense4Pattern), 5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(3, 18), QPointF(21, 6));
        Pencil(g, kGreen, 3);
        break;
    case I::WritingBrush: {
        g.setPen(QPen(QColor(150, 90, 40), 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(14, 10), QPointF(20, 3));
        QPainterPath tip;
        // The tip is one closed shape: a curve from the point up to the handle at (14, 9) and
        // another back to (3, 21).
        tip.moveTo(3, 21);
        tip.cubicTo(6, 14, 9, 10, 14, 9);
        tip.cubicTo(15.5, 12, 12, 17, 3, 21);
        g.setPen(Stroke(kInk, 1));
        g.setBrush(kInk);
        g.drawPath(tip);
        break;
    }
    case I::SmartPen:
        Outline(g);
        // This replaces the ink-coloured pen that Outline has just set and keeps its empty brush,
        // so the triangle stays unfilled.
        g.setPen(Stroke(kBlue, 2));
        g.drawPolygon(Poly({{3, 21}, {11, 21}, {7, 14}}));
        Pencil(g, kBlue, 3.5);
        break;
    case I::Stamp:
        g.setPen(Stroke(kInk, 1.8));
        g.setBrush(QColor(190, 110, 60));
        g.drawEllipse(QPointF(12, 6), 3.5, 3.5);
        g.drawRect(QRectF(10, 9, 4, 5));
        g.setBrush(kRed);
        g.drawRoundedRect(QRectF(4, 14, 16, 5), 1.5, 1.5);
        break;
    case I::Laser:
        g.setPen(Stroke(kRed, 2));
        // Eight rays, 45 degrees apart, run from 6 to 9.5 units off the centre and so stay clear
        // of the dot of radius 3.8.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            g.drawLine(QPointF(12 + 6 * std::cos(a), 12 + 6 * std::sin(a)),
                       QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a)));
        }
        g.setPen(Qt::NoPen);
        g.setBrush(kRed);
        g.drawEllipse(QPointF(12, 12), 3.8, 3.8);
        break;
    case I::Table:
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(3, 4, 18, 16));
        g.drawLine(QPointF(3, 9.5), QPointF(21, 9.5));
        g.drawLine(QPointF(3, 15), QPointF(21, 15));
        g.drawLine(QPointF(9, 4), QPointF(9, 20));
        g.drawLine(QPointF(15, 4), QPointF(15, 20));
        break;
    case I::Chart:
        g.setPen(Stroke(kInk, 1.6));
        g.drawLine(QPointF(3, 3), QPointF(3, 21));
        g.drawLine(QPointF(3, 21), QPointF(21, 21));
        g.setPen(Stroke(kInk, 1.2));
        g.setBrush(kBlue);
        // The bars stand on the axis at y = 21: top plus height is 13 + 8, 8 + 13 and 4 + 17.
        g.drawRect(QRectF(6, 13, 4, 8));
        g.setBrush(kGreen);
        g.drawRect(QRectF(11.5, 8, 4, 13));
        g.setBrush(kOrange);
        g.drawRect(QRectF(17, 4, 4, 17));
        break;
    case I::LineWidth:
        g.setPen(Qt::NoPen);
        g.setBrush(kInk);
        g.drawRect(QRectF(3, 4, 18, 1.5));
        g.drawRect(QRectF(3, 9, 18, 3));
        g.drawRect(QRectF(3, 15.5, 18, 5));
        break;
    case I::LineStyle:
        g.setPen(Stroke(kInk, 2));
        g.drawLine(QPointF(3, 5), QPointF(21, 5));
        // Flat caps keep the gaps open; round ones would lengthen the dashes at both ends and half
        // close them.
        g.setPen(QPen(kInk, 2, Qt::DashLine, Qt::FlatCap));
        g.drawLine(QPointF(3, 12), QPointF(21, 12));
        g.setPen(Stroke(kInk, 2));
        // The line stops at 17, so its round end is hidden by the arrowhead, which begins at 16.
        g.drawLine(QPointF(3, 19), QPointF(17, 19));
        g.setPen(Qt::NoPen);
        g.setBrush(kInk);
        g.drawPolygon(Poly({{22, 19}, {16, 15.5}, {16, 22.5}}));
        break;
    case I::Colour:
        g.setPen(Stroke(kInk, 1));
        g.setBrush(kRed);
        g.drawRect(QRectF(3, 3, 8, 8));
        g.setBrush(kYellow);
        g.drawRect(QRectF(13, 3, 8, 8));
        g.setBrush(kGreen);
        g.drawRect(QRectF(3, 13, 8, 8));
        g.setBrush(kBlue);
        g.drawRect(QRectF(13, 13, 8, 8));
        break;
    case I::Transparency:
        g.setPen(Qt::NoPen);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                g.setBrush((x + y) % 2 ? QColor(190, 190, 190) : Qt::white);
                g.drawRect(QRectF(3 + x * 4.5, 3 + y * 4.5, 4.5, 4.5));
            }
        // The chequered ground runs from 3 to 21 and the blue square over it has alpha 130, so the
        // squares stay visible beneath it.
        g.setBrush(QColor(30, 90, 200, 130));
        g.drawRect(QRectF(7, 7, 14, 14));
        break;
    case I::Erasers:
    // EraserBlock halves the height, so the three sizes come out as 18 x 7 here, 11 x 4.5 for the
    // small one and 22 x 9 for the large one.
    case I::MiddleEraser: EraserBlock(g, QRectF(3, 5, 18, 14)); break;
    case I::SmallEraser: EraserBlock(g, QRectF(7, 8, 11, 9)); break;
    case I::LargeEraser: EraserBlock(g, QRectF(1, 3, 22, 18)); break;
    case I::LassoEraser:
        g.setPen(QPen(kInk, 1.8, Qt::DashLine, Qt::RoundCap));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(2, 2, 18, 13));
        EraserBlock(g, QRectF(10, 12, 12, 10));
        break;
    case I::CoverEraser:
        g.setPen(Stroke(kInk, 1.8));
        g.setBrush(QColor(170, 170, 170));
        g.drawRect(QRectF(3, 4, 18, 16));
        g.setPen(Stroke(Qt::white, 2.2));
        g.drawLine(QPointF(6, 16), QPointF(12, 8));
        g.drawLine(QPointF(10, 17), QPointF(17, 8));
        break;
    case I::Figures:
        Outline(g);
        g.drawPolygon(Poly({{8, 3}, {14, 14}, {2, 14}}));
        g.setPen(Stroke(kBlue, 2.2));
        g.drawEllipse(QPointF(16, 16), 5.5, 5.5);
        break;
    case I::Line:
        g.setPen(Stroke(kInk, 2.4));
        g.drawLine(QPointF(4, 20), QPointF(20, 4));
        g.setPen(Qt::NoPen);
        g.setBrush(kBlue);
        g.drawEllipse(QPointF(4, 20), 2.5, 2.5);
        g.drawEllipse(QPointF(20, 4), 2.5, 2.5);
        break;
    case I::Triangle: Outline(g); g.drawPolygon(Poly({{12, 3}, {21, 20}, {3, 20}})); break;
    case I::RightTriangle: Outline(g); g.drawPolygon(Poly({{4, 3}, {20, 20}, {4, 20}})); break;
    case I::Rectangle: Outline(g); g.drawRect(QRectF(3, 6, 18, 12)); break;
    // The star differs from the pentagon below just in step 2, which joins every second corner.
    // The centre is half a unit low because the upper point reaches further than the lower ones.
    case I::Star: Outline(g); g.drawPolygon(RegularPolygon({12, 12.5}, 9.5, 5, -90, 2)); break;
    case I::Pentagon: Outline(g); g.drawPolygon(RegularPolygon({12, 12.5}, 9.5, 5, -90)); break;
    case I::Ellipse: Outline(g); g.drawEllipse(QRectF(2, 6, 20, 12)); break;
    case I::Circle: Outline(g); g.drawEllipse(QRectF(3, 3, 18, 18)); break;
    // drawArc counts in sixteenths of a degree, hence the factor 16: the arc starts at 20 degrees
    // and turns 140 counter-clockwise, over the top.
    case I::Arc: Outline(g); g.drawArc(QRectF(3, 5, 18, 18), 20 * 16, 140 * 16); break;
    case I::Angle:
        Outline(g);
        g.drawPolyline(Poly({{20, 5}, {4, 19}, {21, 19}}));
        g.setPen(Stroke(kRed, 1.6));
        // The rectangle is centred on the corner of the angle at (4, 19), so the arc has radius 7
        // about it. The slanted arm rises 14 over 16, about 41 degrees, and 42 just reaches it.
        g.drawArc(QRectF(-3, 12, 14, 14), 0, 42 * 16);
        break;
    case I::Insert:
        PictureFrame(g, QRectF(2, 5, 16, 13));
        g.setPen(Stroke(kGreen, 3));
        g.drawLine(QPointF(18, 13), QPointF(18, 22));
        g.drawLine(QPointF(13.5, 17.5), QPointF(22.5, 17.5));
        break;
    case I::Picture: PictureFrame(g, QRectF(2, 4, 20, 16)); break;
    case I::Video:
        g.setPen(Stroke(kInk, 1.8));
        g.setBrush(kBlue);
        g.drawRoundedRect(QRectF(2, 7, 14, 11), 2, 2);
        g.drawPolygon(Poly({{16, 11}, {22, 7}, {22, 18}, {16, 14}}));
        break;
    case I::Movie:
        g.setPen(Stroke(kInk, 1.8));
        g.setBrush(QColor(200, 230, 255));
        g.drawRoundedRect(QRectF(2, 4, 20, 16), 2, 2);
        g.setPen(Qt::NoPen);
        g.setBrush(kRed);
        g.drawPolygon(Poly({{9, 8}, {17, 12}, {9, 16}}));
        break;
    case I::FileObject:
        Page(g, QRectF(5, 2, 14, 20), Qt::white);
        g.setPen(Stroke(kInk, 1.5));
        for (int i = 0; i < 3; ++i)
            g.drawLine(QPointF(8, 9 + 4 * i), QPointF(16, 9 + 4 * i));
        break;
    case I::Text:
        g.setPen(Qt::NoPen);
        g.setBrush(kInk);
        g.drawPolygon(Poly({{4, 3}, {20, 3}, {20, 8}, {18.5, 8}, {17.5, 5.5}, {13.5, 5.5}, {13.5, 19}, {16, 20},
                            {16, 21.5}, {8, 21.5}, {8, 20}, {10.5, 19}, {10.5, 5.5}, {6.5, 5.5}, {5.5, 8}, {4, 8}}));
        break;
    case I::View: Magnifier(g, 0); break;
    case I::ZoomIn: Magnifier(g, 1); break;
    case I::ZoomOut: Magnifier(g, -1); break;
    case I::Hand: FourArrows(g); break;
    case I::ResetPan:
        Outline(g);
        g.drawEllipse(QPointF(12, 12), 8, 8);
        g.setPen(Qt::NoPen);
        g.setBrush(kBlue);
        g.drawEllipse(QPointF(12, 12), 3.5, 3.5);
        break;
    case I::Recorder:
        g.setPen(Stroke(kInk, 2));
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(12, 12), 9, 9);
        // The recorder button is a white disc with the red dot of the start button in it, so the
        // fall-through is what draws the dot.
        [[fallthrough]];
    case I::RecordStart:
        g.setPen(Qt::NoPen);
        g.setBrush(kRed);
        g.drawEllipse(QPointF(12, 12), 5.5, 5.5);
        break;
    case I::RecordPlay:
        g.setPen(Stroke(kInk, 1.2));
        g.setBrush(kGreen);
        g.drawPolygon(Poly({{6, 4}, {20, 12}, {6, 20}}));
        break;
    case I::RecordPause:
        g.setPen(Qt::NoPen);
        g.setBrush(kInk);
        g.drawRect(QRectF(6, 4, 4.5, 16));
        g.drawRect(QRectF(13.5, 4, 4.5, 16));
        break;
    case I::RecordStop:
        g.setPen(Qt::NoPen);
        g.setBrush(kInk);
        g.drawRect(QRectF(5, 5, 14, 14));
        break;
    case I::SaveAs:
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(kBlue);
        g.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 3, 10, 6));
        g.drawRect(QRectF(6, 13, 12, 8));
        break;
    case I::Open:
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(kYellow);
        g.drawPolygon(Poly({{2, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 19}, {2, 19}}));
        break;
    case I::Undo: CurvedArrow(g, true); break;
    case I::Redo: CurvedArrow(g, false); break;
    case I::PrevPage: Arrow(g, true); break;
    case I::NextPage: Arrow(g, false); break;
    case I::Desktop: Monitor(g, QColor(60, 140, 60)); break;
    case I::Menu:
        g.setPen(Stroke(kInk, 2.4));
        for (int i = 0; i < 3; ++i)
            g.drawLine(QPointF(5, 6 + 6 * i), QPointF(19, 6 + 6 * i));
        break;
    case I::ClearPage:
        Page(g, QRectF(4, 3, 14, 18), Qt::white);
        // A broom's sweep over the page.
        g.setPen(Stroke(QColor(150, 90, 40), 2.4));
        g.drawLine(QPointF(21, 3), QPointF(14, 14));
        g.setPen(Stroke(kInk, 1.2));
        g.setBrush(kYellow);
        g.drawPolygon(Poly({{12, 12}, {17, 15.5}, {13, 22}, {7, 18}}));
        break;
    case I::Fill: {
        // A tipped paint bucket pouring.
        g.save();
        // The bucket is drawn round the origin and tilted about (11, 12). The restore comes before
        // the drop, whose coordinates are on the plain grid.
        g.translate(11, 12);
        g.rotate(-30);
        g.setPen(Stroke(kInk, 1.8));
        g.setBrush(Qt::white);
        g.drawPolygon(Poly({{-6, -6}, {6, -6}, {5, 7}, {-5, 7}}));
        g.restore();
        g.setPen(Qt::NoPen);
        g.setBrush(kBlue);
        QPainterPath drop;
        drop.moveTo(19, 11);
        drop.cubicTo(23, 16, 22, 20, 19.5, 20);
        drop.cubicTo(17, 20, 16, 16, 19, 11);
        g.drawPath(drop);
        break;
    }
    case I::Red:
    case I::Black:
    case I::Yellow:
    case I::Blue:
    case I::Green:
    case I::Purple: {
        static const QColor kSwatch[] = {QColor(255, 0, 0), QColor(0, 0, 0), QColor(248, 244, 0),
                                         QColor(0, 0, 255), QColor(0, 128, 0), QColor(128, 0, 128)};
        g.setPen(Stroke(kInk, 1.4));
        // The index is the distance from I::Red, so the six colour icons must stay consecutive in
        // ButtonIcon and in the order of this table: Red, Black, Yellow, Blue, Green, Purple.
        // Yellow gives 2 and picks (248, 244, 0). A value slipped in between would shift the
        // colours or read past the end.
        g.setBrush(kSwatch[int(icon) - int(I::Red)]);
        g.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        break;
    }
    case I::RoundedRectangle: Outline(g); g.drawRoundedRect(QRectF(3, 6, 18, 12), 4, 4); break;
    case I::Parallelogram: Outline(g); g.drawPolygon(Poly({{9, 6}, {21, 6}, {15, 18}, {3, 18}})); break;
    case I::Rhombus: Outline(g); g.drawPolygon(Poly({{12, 3}, {21, 12}, {12, 21}, {3, 12}})); break;
    // Starting at 0 degrees puts a corner at the far right and one at the far left, so the upper
    // and lower sides are level.
    case I::Hexagon: Outline(g); g.drawPolygon(RegularPolygon({12, 12}, 9.5, 6, 0)); break;
    case I::ArrowShape:
        Outline(g);
        g.drawPolygon(Poly({{2, 9}, {14, 9}, {14, 4}, {22, 12}, {14, 20}, {14, 15}, {2, 15}}));
        break;
    case I::DoubleArrow:
        Outline(g);
        g.drawPolygon(Poly({{2, 12}, {8, 5}, {8, 9}, {16, 9}, {16, 5}, {22, 12}, {16, 19}, {16, 15}, {8, 15}, {8, 19}}));
        break;
    case I::Cube:
        Outline(g);
        g.drawRect(QRectF(3, 8, 13, 13));
        // The rear edges are the front square moved by 5 to the right and 5 up. The polyline
        // follows the top and right faces, and the line after it adds the edge they share.
        g.drawPolyline(Poly({{3, 8}, {8, 3}, {21, 3}, {21, 16}, {16, 21}}));
        g.drawLine(QPointF(16, 8), QPointF(21, 3));
        break;
    case I::Cone:
        Outline(g);
        g.drawEllipse(QRectF(3, 16, 18, 6));
        // The sides begin at y = 19, the middle of the base ellipse (16 + 6 / 2), where it is
        // widest; the cylinder's sides below meet their ellipses in the same way.
        g.drawLine(QPointF(3, 19), QPointF(12, 2));
        g.drawLine(QPointF(21, 19), QPointF(12, 2));
        break;
    case I::Cylinder:
        Outline(g);
        g.drawEllipse(QRectF(4, 2, 16, 6));
        // From 180 degrees a positive span of 180 runs through the bottom to the right, so just
        // the front half of the lower rim is drawn, as on a solid body.
        g.drawArc(QRectF(4, 16, 16, 6), 180 * 16, 180 * 16);
        g.drawLine(QPointF(4, 5), QPointF(4, 19));
        g.drawLine(QPointF(20, 5), QPointF(20, 19));
        break;
    case I::Sector: {
        Outline(g);
        QPainterPath wedge;
        wedge.moveTo(5, 19);
        // QPainterPath takes whole degrees, unlike drawArc. The rectangle is centred on (5, 19),
        // where the path began, with radius 16. arcTo first draws a line to the arc's start at
        // (21, 19), and closing the path after 70 degrees adds the second radius.
        wedge.arcTo(QRectF(-11, 3, 32, 32), 0, 70);
        wedge.closeSubpath();
        g.drawPath(wedge);
        break;
    }
    case I::CombineTable:
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(3, 3, 14, 12));
        g.drawLine(QPointF(3, 9), QPointF(17, 9));
        g.drawLine(QPointF(10, 3), QPointF(10, 15));
        g.setPen(Stroke(kGreen, 3));
        g.drawLine(QPointF(18, 13), QPointF(18, 22));
        g.drawLine(QPointF(13.5, 17.5), QPointF(22.5, 17.5));
        break;
    case I::Cover:
        g.setPen(Stroke(kInk, 1.8));
        g.setBrush(QColor(170, 170, 170));
        g.drawRect(QRectF(3, 4, 18, 16));
        g.setPen(Qt::NoPen);
        g.setBrush(kYellow);
        g.drawPolygon(RegularPolygon({12, 12.5}, 6, 5, -90, 2));
        break;
    case I::ReadAloud:
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(kInk);
        g.drawPolygon(Poly({{3, 9}, {7, 9}, {12, 4}, {12, 20}, {7, 15}, {3, 15}}));
        g.setBrush(Qt::NoBrush);
        g.setPen(Stroke(kBlue, 2));
        // Both arcs run from -50 to +50 degrees, so they open towards the loudspeaker on the left.
        g.drawArc(QRectF(9, 7, 8, 10), -50 * 16, 100 * 16);
        g.drawArc(QRectF(8, 3, 14, 18), -50 * 16, 100 * 16);
        break;
    case I::ResourceLibrary:
        g.setPen(Stroke(kInk, 1.5));
        for (int i = 0; i < 3; ++i) {
            static const QColor kSpines[] = {kRed, kGreen, kBlue};
            g.setBrush(kSpines[i]);
            // The middle book starts 2 units lower and is 2 shorter, so all three stand on y = 21.
            // The fourth is drawn about its own origin and leans by 15 degrees.
            g.drawRect(QRectF(3 + 5.5 * i, 4 + (i == 1 ? 2 : 0), 4.5, 17 - (i == 1 ? 2 : 0)));
        }
        g.save();
        g.translate(19, 12);
        g.rotate(15);
        g.setBrush(kYellow);
        g.drawRect(QRectF(-2.2, -8, 4.4, 17));
        g.restore();
        break;
    case I::SaveNotes:
        Page(g, QRectF(3, 2, 13, 17), Qt::white);
        g.setPen(Stroke(kBlue, 1.6));
        g.drawLine(QPointF(6, 8), QPointF(13, 8));
        g.drawLine(QPointF(6, 12), QPointF(11, 12));
        Pencil(g, kRed, 3);
        break;
    case I::Tools:
    case I::Ruler:
        g.save();
        g.translate(12, 12);
        g.rotate(-35);
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(kYellow);
        g.drawRect(QRectF(-11, -4, 22, 8));
        // The ticks fall at -8, -5, -2, 1, 4 and 7. Even ones reach the ruler's middle line and
        // odd ones stop 1 unit short; a negative odd number gives a remainder of -1, which also
        // counts as true here.
        for (int i = -8; i <= 8; i += 3)
            g.drawLine(QPointF(i, -4), QPointF(i, i % 2 ? -1 : 0));
        g.restore();
        // The compasses come after the restore, so they stand upright over the tilted ruler.
        if (icon == I::Tools) {
            // The compasses over the ruler: the family of drawing tools.
            g.setPen(Stroke(kInk, 2));
            g.drawLine(QPointF(15, 2), QPointF(11, 14));
            g.drawLine(QPointF(15, 2), QPointF(20, 14));
            g.setBrush(kRed);
            g.drawEllipse(QPointF(15, 2.5), 1.8, 1.8);
        }
        break;
    case I::Protractor: {
        g.setPen(Stroke(kInk, 1.8));
        g.setBrush(QColor(200, 230, 255));
        QPainterPath half;
        half.moveTo(2, 18);
        // A start at 180 degrees with a negative span goes clockwise over the top to the right
        // end. The arc begins at (2, 18), where the path already is, so no extra line appears;
        // closing it draws the base.
        half.arcTo(QRectF(2, 6, 20, 24), 180, -180);
        half.closeSubpath();
        g.drawPath(half);
        g.setPen(Stroke(kInk, 1.2));
        // Marks every 30 degrees, without 0 and 180, which lie on the base. The half is 10 wide
        // and 12 high from its centre, so sine and cosine have different radii; equal ones would
        // let the marks drift from the rim.
        for (int i = 1; i < 6; ++i) {
            const double a = M_PI * i / 6;
            g.drawLine(QPointF(12 - 9.5 * std::cos(a), 18 - 11.5 * std::sin(a)),
                       QPointF(12 - 7 * std::cos(a), 18 - 8.5 * std::sin(a)));
        }
        break;
    }
    case I::Compasses:
        g.setPen(Stroke(kInk, 2.2));
        g.drawLine(QPointF(12, 4), QPointF(5, 21));
        g.drawLine(QPointF(12, 4), QPointF(19, 21));
        g.drawLine(QPointF(8, 13), QPointF(16, 13));
        g.setBrush(kRed);
        g.drawEllipse(QPointF(12, 3.5), 2.2, 2.2);
        break;
    case I::SetSquares:
        g.setPen(Stroke(kInk, 1.6));
        // Alpha 200 in both fills lets the first square show through where the second one covers
        // it.
        g.setBrush(QColor(200, 230, 255, 200));
        g.drawPolygon(Poly({{3, 3}, {3, 21}, {21, 21}}));
        g.setBrush(QColor(250, 215, 40, 200));
        g.drawPolygon(Poly({{8, 21}, {21, 21}, {21, 8}}));
        break;
    case I::MathsPlatform:
        g.setPen(Stroke(kInk, 1.5));
        g.drawLine(QPointF(3, 20), QPointF(21, 20));
        g.drawLine(QPointF(4, 21), QPointF(4, 3));
        g.setPen(Stroke(kRed, 2));
        g.setBrush(Qt::NoBrush);
        {
            // The curve passes through (14, 12), where the two parts meet; the second starts there
            // because cubicTo goes on from the current point.
            QPainterPath wave;
            wave.moveTo(4, 14);
            wave.cubicTo(8, 2, 12, 2, 14, 12);
            wave.cubicTo(16, 20, 19, 18, 21, 10);
            g.drawPath(wave);
        }
        break;
    case I::Dice:
        g.setPen(Stroke(kInk, 1.8));
        g.setBrush(Qt::white);
        g.drawRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
        g.setPen(Qt::NoPen);
        g.setBrush(kRed);
        for (const QPointF& pip : {QPointF(7.5, 7.5), QPointF(12, 12), QPointF(16.5, 16.5), QPointF(16.5, 7.5),
                                   QPointF(7.5, 16.5)})
            g.drawEllipse(pip, 1.8, 1.8);
        break;
    case I::Spotlight:
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 40, 40));
        g.drawRect(QRectF(2, 2, 20, 20));
        g.setBrush(kYellow);
        g.drawEllipse(QPointF(13, 12), 6, 6);
        break;
    case I::Curtain:
        g.setPen(Stroke(kInk, 1.4));
        g.setBrush(kRed);
        g.drawPolygon(Poly({{3, 3}, {11, 3}, {6, 21}, {3, 21}}));
        // The right half is the left one mirrored about x = 12: 11 becomes 13 and 6 becomes 18.
        g.drawPolygon(Poly({{13, 3}, {21, 3}, {21, 21}, {18, 21}}));
        g.setPen(Stroke(kInk, 2));
        g.drawLine(QPointF(2, 3), QPointF(22, 3));
        break;
    case I::Veil:
        Monitor(g, QColor(90, 90, 90));
        g.setPen(Stroke(Qt::white, 1.6));
        g.drawLine(QPointF(7, 8), QPointF(17, 8));
        g.drawLine(QPointF(7, 11.5), QPointF(17, 11.5));
        break;
    case I::ToolMagnifier:
        Magnifier(g, 0);
        g.setPen(Stroke(kBlue, 2));
        g.drawLine(QPointF(7, 8), QPointF(9, 12));
        g.drawLine(QPointF(9, 12), QPointF(11, 8));
        g.drawLine(QPointF(11, 8), QPointF(13, 12));
        break;
    case I::Camera:
    case I::Snapshot:
        g.setPen(Stroke(kInk, 1.8));
        // The two cameras share their shape and differ in the fill; the snapshot one gets a yellow
        // cross as its flash further down.
        g.setBrush(icon == I::Camera ? QColor(200, 230, 255) : kBlue);
        g.drawEllipse(QPointF(12, 10), 7.5, 7.5);
        g.setBrush(kInk);
        g.drawEllipse(QPointF(12, 10), 2.8, 2.8);
        g.drawLine(QPointF(12, 17.5), QPointF(12, 20.5));
        g.drawLine(QPointF(6, 21), QPointF(18, 21));
        if (icon == I::Snapshot) {
            g.setPen(Stroke(kYellow, 1.8));
            g.drawLine(QPointF(19, 2), QPointF(22, 5));
            g.drawLine(QPointF(22, 2), QPointF(19, 5));
        }
        break;
    case I::ScreenRecorder:
        Monitor(g, Qt::white);
        g.setPen(Qt::NoPen);
        g.setBrush(kRed);
        g.drawEllipse(QPointF(12, 10), 3.5, 3.5);
        break;
    case I::HandwritingPad:
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(QColor(200, 230, 255));
        g.drawRoundedRect(QRectF(2, 8, 20, 13), 2, 2);
        g.setPen(Stroke(kBlue, 1.8));
        g.setBrush(Qt::NoBrush);
        {
            QPainterPath script;
            script.moveTo(5, 17);
            script.cubicTo(7, 11, 9, 11, 10, 16);
            script.cubicTo(11, 19, 13, 12, 15, 15);
            g.drawPath(script);
        }
        Pencil(g, kRed, 2.5);
        break;
    case I::Axes:
        g.setPen(Stroke(kInk, 1.6));
        g.drawLine(QPointF(2, 12), QPointF(22, 12));
        g.drawLine(QPointF(12, 22), QPointF(12, 2));
        g.drawPolyline(Poly({{18, 9}, {22, 12}, {18, 15}}));
        g.drawPolyline(Poly({{9, 6}, {12, 2}, {15, 6}}));
        // The loop puts two marks on both axes, below the horizontal one and to the right of the
        // vertical one.
        for (double t : {6.0, 17.0}) {
            g.drawLine(QPointF(t, 12), QPointF(t, 15));
            g.drawLine(QPointF(12, t), QPointF(15, t));
        }
        break;
    case I::Axes3D:
        g.setPen(Stroke(kInk, 1.6));
        g.drawLine(QPointF(9, 15), QPointF(22, 15));
        g.drawLine(QPointF(9, 15), QPointF(9, 2));
        g.drawPolyline(Poly({{18, 12}, {22, 15}, {18, 18}}));
        g.drawPolyline(Poly({{6, 6}, {9, 2}, {12, 6}}));
        g.setPen(Stroke(kBlue, 1.6));
        g.drawLine(QPointF(9, 15), QPointF(2, 22));
        g.drawPolyline(Poly({{2, 17.5}, {2, 22}, {6.5, 22}}));
        break;
    case I::Wave:
        g.setPen(Stroke(kBlue, 2));
        g.setBrush(Qt::NoBrush);
        {
            QPainterPath wave;
            wave.moveTo(2, 12);
            // A curve doesn't reach its control points: with y = 1 for both, the crest lies at (12
            // + 3 + 3 + 12) / 8 = 3.75, and the trough at 20.25, so the wave stays inside the
            // grid.
            wave.cubicTo(4.5, 1, 9.5, 1, 12, 12);
            wave.cubicTo(14.5, 23, 19.5, 23, 22, 12);
            g.drawPath(wave);
        }
        break;
    case I::ScreenCamera:
        // A camera in front of the screen.
        Monitor(g, QColor(200, 230, 255));
        g.setPen(Stroke(kInk, 1.2));
        g.setBrush(kInk);
        g.drawRoundedRect(QRectF(7, 7, 10, 7), 1.5, 1.5);
        g.drawRect(QRectF(9.5, 5.8, 3, 1.4));
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(12, 10.5), 2.2, 2.2);
        break;
    case I::CaptureArea:
        g.setPen(QPen(kBlue, 1.8, Qt::DashLine, Qt::FlatCap));
        g.setBrush(QColor(200, 230, 255));
        g.drawRect(QRectF(3, 5, 15, 12));
        g.setPen(Stroke(kRed, 2));
        g.drawLine(QPointF(18, 14), QPointF(18, 22));
        g.drawLine(QPointF(14, 18), QPointF(22, 18));
        break;
    case I::CaptureFullScreen:
        Monitor(g, QColor(200, 230, 255));
        // The rectangle lies 1.5 units inside the monitor's outline, so the red corners don't run
        // into its frame.
        CaptureCorners(g, QRectF(4.5, 5.5, 15, 9));
        break;
    case I::CaptureFreeForm: {
        QPainterPath blob;
        blob.moveTo(5, 12);
        blob.cubicTo(3, 4, 14, 1, 19, 6);
        blob.cubicTo(23, 10, 19, 15, 14, 15);
        blob.cubicTo(10, 15, 12, 21, 7, 20);
        // The last curve ends at (5, 12), where the path began, so the outline is closed without
        // closeSubpath.
        blob.cubicTo(3, 19, 6, 15, 5, 12);
        g.setPen(QPen(kRed, 1.8, Qt::DashLine, Qt::FlatCap));
        g.setBrush(QColor(200, 230, 255));
        g.drawPath(blob);
        break;
    }
    case I::CaptureScreen:
        Monitor(g, QColor(60, 140, 60));
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(12, 6, 7, 5));
        break;
    case I::CapturePage:
        Page(g, QRectF(5, 3, 14, 18), Qt::white);
        g.setPen(Stroke(kRed, 1.8));
        g.drawLine(QPointF(8, 9), QPointF(16, 9));
        g.drawLine(QPointF(8, 13), QPointF(16, 13));
        g.drawLine(QPointF(8, 17), QPointF(13, 17));
        break;
    case I::FunctionPlot:
        g.setPen(Stroke(kInk, 1.2));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(2, 2, 20, 20));
        g.drawLine(QPointF(4, 17), QPointF(20, 17));
        g.drawLine(QPointF(6, 20), QPointF(6, 4));
        g.setPen(Stroke(kRed, 1.8));
        g.setBrush(Qt::NoBrush);
        {
            QPainterPath parabola;
            parabola.moveTo(7, 5);
            // The lowest point lies halfway along, at y = (5 + 2 * 27 + 5) / 4 = 16, one unit
            // above the axis at 17.
            parabola.quadTo(12.5, 27, 19, 5);
            g.drawPath(parabola);
        }
        break;
    case I::Subjects:
        // An atom: three orbits round a nucleus.
        g.setPen(Stroke(kBlue, 1.5));
        g.setBrush(Qt::NoBrush);
        // The save and restore inside the loop undo one turn before the next; without them the
        // angles would add up to 0, 60 and 180.
        for (int turn : {0, 60, 120}) {
            g.save();
            g.translate(12, 12);
            g.rotate(turn);
            g.drawEllipse(QPointF(0, 0), 10, 4);
            g.restore();
        }
        g.setPen(Qt::NoPen);
        g.setBrush(kRed);
        g.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        break;
    case I::Rheostat:
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(Qt::NoBrush);
        g.drawPolyline(Poly({{2, 18}, {5, 14}, {8, 22}, {11, 14}, {14, 22}, {17, 14}, {20, 22}, {22, 18}}));
        g.drawLine(QPointF(3, 5), QPointF(21, 5));
        g.setPen(Stroke(kRed, 1.8));
        g.drawLine(QPointF(14, 5), QPointF(14, 12));
        g.drawPolyline(Poly({{11.5, 9.5}, {14, 12}, {16.5, 9.5}}));
        break;
    case I::Micrometer:
        g.setPen(Stroke(kInk, 1.4));
        g.setBrush(QColor(200, 230, 255));
        g.drawRect(QRectF(2, 7, 3, 10));
        g.drawRect(QRectF(13, 5, 6, 14));
        g.drawRect(QRectF(19, 9, 3, 6));
        g.drawLine(QPointF(5, 12), QPointF(13, 12));
        for (double x = 6; x < 13; x += 2)
            g.drawLine(QPointF(x, 12), QPointF(x, 10));
        break;
    case I::VernierCaliper:
        g.setPen(Stroke(kInk, 1.4));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(2, 6, 20, 5));
        // The scale is drawn before the slider, whose fill then covers the marks beneath it.
        for (double x = 4; x < 21; x += 3)
            g.drawLine(QPointF(x, 6), QPointF(x, 8.5));
        g.setBrush(QColor(200, 230, 255));
        g.drawRect(QRectF(8, 4, 8, 9));
        g.drawPolygon(Poly({{8, 13}, {8, 21}, {11, 21}, {13, 13}}));
        break;
    case I::SpringBalance:
        g.setPen(Stroke(kInk, 1.4));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QPointF(12, 3.5), 3, 2);
        g.drawRect(QRectF(8, 6, 8, 12));
        for (double y = 8; y < 17; y += 2)
            g.drawLine(QPointF(14, y), QPointF(16, y));
        g.setPen(Stroke(kRed, 1.6));
        g.drawLine(QPointF(12, 8), QPointF(12, 20));
        g.drawArc(QRectF(9, 18, 6, 5), 180 * 16, 180 * 16);
        break;
    case I::LightSource:
        g.setPen(Stroke(kInk, 1.4));
        g.setBrush(kYellow);
        g.drawEllipse(QPointF(12, 12), 4.5, 4.5);
        // The rays start at radius 7, clear of the lamp of radius 4.5, and end at 10.5, inside the
        // grid.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            g.drawLine(QPointF(12 + 7 * std::cos(a), 12 + 7 * std::sin(a)), QPointF(12 + 10.5 * std::cos(a), 12 + 10.5 * std::sin(a)));
        }
        break;
    case I::LightRay:
        g.setPen(Stroke(kInk, 1.8));
        g.drawLine(QPointF(2, 12), QPointF(22, 12));
        g.drawPolyline(Poly({{7, 8}, {11, 12}, {7, 16}}));
        g.drawPolyline(Poly({{15, 8}, {19, 12}, {15, 16}}));
        break;
    case I::ConcaveLens:
    case I::ConvexLens: {
        QPainterPath lens;
        // The concave lens has sides that bend inwards: 12 units thick at the ends and 15 - 9 = 6
        // in the middle. The convex one runs to a point at both ends and is 17.25 - 6.75 = 10.5
        // thick in the middle. For the concave one, closing the path draws the top edge.
        if (icon == I::ConcaveLens) {
            lens.moveTo(6, 2);
            lens.cubicTo(10, 8, 10, 16, 6, 22);
            lens.lineTo(18, 22);
            lens.cubicTo(14, 16, 14, 8, 18, 2);
        } else {
            lens.moveTo(12, 2);
            lens.cubicTo(5, 7, 5, 17, 12, 22);
            lens.cubicTo(19, 17, 19, 7, 12, 2);
        }
        lens.closeSubpath();
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(QBrush(kBlue, Qt::BDiagPattern));
        g.drawPath(lens);
        break;
    }
    case I::MotionGame:
        g.setPen(Stroke(kInk, 1.6));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(2, 2, 20, 20));
        g.setBrush(kRed);
        g.drawEllipse(QPointF(9, 8), 3, 3);
        g.setBrush(kBlue);
        g.drawRect(QRectF(8, 17, 9, 2.5));
        break;
    }
}

QImage Blank(int w, int h)
{
    // The pixels of a new QImage are undefined, so the fill must come before any drawing; it also
    // makes what isn't painted see-through.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The icon in the middle of a w x h button, 3 px from its edges.
void PaintIcon(QPainter& g, ButtonIcon icon, int w, int h, double shift)
{
    // The icon is a square as large as the shorter side less 6 px, so w and h must both be more
    // than 6. A 40 x 30 button gives side 24, an offset of (8, 3) and a scale of 1. shift moves
    // the icon right and down, in pixels, because it is applied before the scaling.
    const double side = std::min(w, h) - 6.0;
    // The save and restore also bring back the pen and brush, which DrawIcon leaves changed.
    g.save();
    g.translate((w - side) / 2 + shift, (h - side) / 2 + shift);
    g.scale(side / kGrid, side / kGrid);
    DrawIcon(g, icon);
    g.restore();
}

// The normal and the unavailable look draw the icon on a transparent ground; pressed and selected
// put a framed, filled face behind it. The size must be the one the layout gives the button, since
// nothing is scaled later on here.
QImage ButtonPicture(ButtonIcon icon, int w, int h, ButtonLook look)
{
    QImage image = Blank(w, h);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The inset is half the 1.5 px frame, so the line lies wholly inside the picture.
    const QRectF face(0.75, 0.75, w - 1.5, h - 1.5);
    switch (look) {
    case ButtonLook::Pressed:
        g.setPen(QPen(QColor::fromRgba(kBarFrame), 1.5));
        g.setBrush(QColor::fromRgba(kPressedFill));
        g.drawRoundedRect(face, 5, 5);
        // The shift of 1 px to the right and down makes the pressed icon look pushed in compared
        // with the normal one.
        PaintIcon(g, icon, w, h, 1);
        break;
    case ButtonLook::Selected:
        g.setPen(QPen(QColor::fromRgba(kSelectedFrame), 1.5));
        g.setBrush(QColor::fromRgba(kSelectedFill));
        g.drawRoundedRect(face, 5, 5);
        PaintIcon(g, icon, w, h, 0);
        break;
    case ButtonLook::Fourth: {
        // Unavailable: the icon faded to grey.
        QImage plain = Blank(w, h);
        QPainter p(&plain);
        p.setRenderHint(QPainter::Antialiasing);
        PaintIcon(p, icon, w, h, 0);
        // The painter must end here, before the loop reads and changes the pixels of the image it
        // painted on.
        p.end();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // pixel and setPixel work with plain colour values even though the image stores
                // them premultiplied, so the grey needs no correction for alpha. Alpha itself is
                // kept, and with it the smooth edges and the empty ground.
                const QRgb px = plain.pixel(x, y);
                const int grey = qGray(px);
                plain.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(px)));
            }
        // The opacity acts on the whole grey icon at once. Set while the icon was being drawn, it
        // would let overlapping parts show through one another.
        g.setOpacity(0.35);
        g.drawImage(0, 0, plain);
        break;
    }
    case ButtonLook::Normal:
        PaintIcon(g, icon, w, h, 0);
        break;
    }
    return image;
}

// A rounded panel with a gentle top-to-bottom gradient, see-through outside its corners.
QImage Panel(int w, int h)
{
    QImage image = Blank(w, h);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor::fromRgba(kBarFillTop));
    fill.setColorAt(1, QColor::fromRgba(kBarFillBottom));
    g.setPen(QPen(QColor::fromRgba(kBarFrame), 1.5));
    g.setBrush(fill);
    // The rectangle is inset by half the pen's width so that the frame isn't cut off at the
    // image's edge.
    g.drawRoundedRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5), kBarCorner, kBarCorner);
    return image;
}

QImage MainBarSkin()
{
    QImage image = Panel(kMainBarWidth, kMainBarHeight);
    // A second painter draws on the finished panel; the one inside Panel has ended by then.
    QPainter g(&image);
    // A thin rule in every wide gap between buttons separates the families of commands.
    std::vector<int> xs;
    for (const ToolButtonRow& b : kMainButtons)
        xs.push_back(b.x);
    // The gaps are measured between neighbours from left to right, so the positions must be sorted
    // first; the table itself then needn't be in that order.
    std::sort(xs.begin(), xs.end());
    g.setPen(QPen(QColor::fromRgba(kBarFrame).lighter(150), 1));
    for (size_t i = 1; i < xs.size(); ++i) {
        // The gap is the free space from one button's right edge to the next one's left. Up to 4
        // px counts as ordinary spacing and gets no rule. A gap of 10 puts the rule 5.5 px after
        // the left button. Overlapping buttons give a negative gap and are passed over as well.
        const int gap = xs[i] - (xs[i - 1] + kMainButtonWidth);
        if (gap > 4) {
            const double x = xs[i - 1] + kMainButtonWidth + gap / 2.0 + 0.5;
            g.drawLine(QPointF(x, kMainButtonTop + 3), QPointF(x, kMainButtonTop + kMainButtonHeight - 3));
        }
    }
    return image;
}

// The capture toolbar: the bar's panel with a rule under its title and the close mark.
QImage CameraBarSkin()
{
    QImage image = Panel(kCameraBarWidth, kCameraBarHeight);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor::fromRgba(kBarFrame).lighter(150), 1));
    g.drawLine(QPointF(8, 32.5), QPointF(kCameraBarWidth - 8, 32.5));
    const QRectF close = kCameraCloseRect.ToQRect();
    const QPointF c = close.center();
    // The arms are a quarter of the shorter side in both directions, so the cross covers half of
    // the close area and is centred in it, whatever that area's shape.
    const double arm = std::min(close.width(), close.height()) / 4;
    g.setPen(Stroke(kInk, 2.2));
    g.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    g.drawLine(c + QPointF(arm, -arm), c + QPointF(-arm, arm));
    return image;
}

// What lies beneath a capture button's picture while it is selected, pressed or unavailable,
// one pixel wider than the widest button.
QImage CameraUnderlay(int which)
{
    int w = 0, h = 0;
    // One size serves all the capture buttons, so the widest and the highest are looked for
    // separately and may be different buttons.
    for (const CameraButtonRow& b : kCameraButtons) {
        w = std::max(w, b.rect.Width() + 1);
        h = std::max(h, b.rect.Height());
    }
    QImage image = Blank(w, h);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // which picks from both tables: 0 is selected, 1 pressed, 2 unavailable. SaveCameraBar passes
    // the position in kCameraUnderlays, so that list must keep this order and have no more than
    // three entries.
    const QColor fills[] = {QColor::fromRgba(kSelectedFill), QColor::fromRgba(kPressedFill), QColor(200, 200, 200, 160)};
    const QColor frames[] = {QColor::fromRgba(kSelectedFrame), QColor::fromRgba(kBarFrame), QColor(150, 150, 150)};
    g.setPen(QPen(frames[which], 1.5));
    g.setBrush(fills[which]);
    g.drawRoundedRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5), 5, 5);
    return image;
}

bool SaveCameraBar(const QString& icons)
{
    // From here on ok is tested before the next picture is made, so the first failure ends the
    // work.
    bool ok = SavePng(CameraBarSkin(), icons, kCameraBarSkinFile, kTool);
    for (int i = 0; i < int(std::size(kCameraUnderlays)); ++i)
        ok = ok && SavePng(CameraUnderlay(i), icons, QString::fromLatin1(kCameraUnderlays[i]), kTool);
    // In these rows look holds the drawing to use and icon the name of the file. Just the normal
    // picture is saved, since the other states are shown by the underlays.
    for (const CameraButtonRow& b : kCameraButtons)
        ok = ok && SavePng(ButtonPicture(b.look, b.rect.Width(), b.rect.Height(), ButtonLook::Normal), icons,
                           QString::fromLatin1(b.icon), kTool);
    return ok;
}

QImage Marker()
{
    QImage image = Blank(kMarkerWidth, kMarkerHeight);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgba(kMarkerColor));
    // The bar is 3 px narrower than the image on either side, so kMarkerWidth has to be more than
    // 6.
    g.drawRoundedRect(QRectF(3, 0.5, kMarkerWidth - 6, kMarkerHeight - 1), 2, 2);
    return image;
}

bool SaveButtonPictures(const QString& icons, const ToolButtonRow& b, int w, int h)
{
    // The names come from the button's id and the look, exactly as WriteButton puts them into the
    // XML. Two buttons with the same id would overwrite each other's pictures.
    for (ButtonLook look : {ButtonLook::Normal, ButtonLook::Pressed, ButtonLook::Selected, ButtonLook::Fourth})
        if (!SavePng(ButtonPicture(b.icon, w, h, look), icons, ButtonImageFile(b.id, look), kTool))
            return false;
    return true;
}

// Adds attributes to the element opened last, so it must be called straight after
// writeStartElement or writeEmptyElement and before a child is written. The caller decides on
// position and size, as the table row holds no size.
void WriteButton(QXmlStreamWriter& xml, const ToolButtonRow& b, int x, int y, int w, int h)
{
    xml.writeAttribute("Name", QString::fromUtf8(b.name));
    xml.writeAttribute("Id", QString::number(b.id));
    xml.writeAttribute("X", QString::number(x));
    xml.writeAttribute("Y", QString::number(y));
    xml.writeAttribute("Width", QString::number(w));
    xml.writeAttribute("Height", QString::number(h));
    xml.writeAttribute("Normal", ButtonImageFile(b.id, ButtonLook::Normal));
    xml.writeAttribute("Pressed", ButtonImageFile(b.id, ButtonLook::Pressed));
    xml.writeAttribute("Selected", ButtonImageFile(b.id, ButtonLook::Selected));
    xml.writeAttribute("Fourth", ButtonImageFile(b.id, ButtonLook::Fourth));
}

// Finds the sub-toolbar that a main button opens, by the button's id; null means that the button
// has none, which WriteLayout takes as a normal case.
const ToolGroup* GroupOf(int id)
{
    for (const ToolGroup& group : kToolGroups)
        if (group.groupId == id)
            return &group;
    return nullptr;
}

// Writes one XML file whole: body writes the elements between the document's start and end.
bool WriteXmlFile(const QString& path, const std::function<bool(QXmlStreamWriter&)>& body)
{
    // QSaveFile writes to a temporary file and replaces the target on commit. Leaving before that,
    // because body refused or the writer had an error, keeps an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    if (!body(xml))
        return false;
    xml.writeEndDocument();
    // The error test comes first, so a document that was only partly written is never committed.
    return !xml.hasError() && file.commit();
}

bool WriteLayout(const QString& path)
{
    return WriteXmlFile(path, [&](QXmlStreamWriter& xml) {
        xml.writeStartElement("ToolBars");
        xml.writeStartElement("MainToolBar");
        xml.writeAttribute("X", QString::number(kMainBarX));
        xml.writeAttribute("Y", QString::number(kMainBarY));
        xml.writeAttribute("Background", kMainBarSkinFile);
        for (const ToolButtonRow& b : kMainButtons) {
            xml.writeStartElement("Button");
            WriteButton(xml, b, b.x, kMainButtonTop, kMainButtonWidth, kMainButtonHeight);
            // The buttons of a group are nested inside their main button's element. That element
            // therefore has to stay open until the loop is done, and its own attributes must be
            // written before the first child.
            if (const ToolGroup* group = GroupOf(b.id)) {
                int i = 0;
                for (const ToolButtonRow& sub : group->buttons) {
                    // Sub-buttons stand in one row at equal distances, in table order: the first
                    // at kSubFirstX, the third two pitches further on.
                    const int x = kSubFirstX + kSubButtonPitch * i++;
                    xml.writeEmptyElement("Button");
                    WriteButton(xml, sub, x, kSubFirstY, kSubButtonSize, kSubButtonSize);
                }
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
        return true;
    });
}

// The button row of an id and the size its pictures are drawn at; null for an unknown id.
const ToolButtonRow* FindButton(int id, int& w, int& h)
{
    // The main bar is searched first, so an id found in both places gets the main button's row and
    // size. For an unknown id w and h are left as they were.
    for (const ToolButtonRow& b : kMainButtons) {
        if (b.id == id) {
            w = kMainButtonWidth;
            h = kMainButtonHeight;
            return &b;
        }
    }
    for (const ToolGroup& group : kToolGroups) {
        for (const ToolButtonRow& b : group.buttons) {
            if (b.id == id) {
                w = h = kSubButtonSize;
                return &b;
            }
        }
    }
    return nullptr;
}

// Every key a user may put on the custom-keys bar, as the main toolbar's button records with
// the "show" flag after them.
bool WriteCustomKeys(const QString& path)
{
    return WriteXmlFile(path, [&](QXmlStreamWriter& xml) {
        xml.writeStartElement("CustomToolBar");
        xml.writeStartElement("Keys");
        for (const CustomKeyRow& key : kCustomKeys) {
            int w = 0, h = 0;
            const ToolButtonRow* b = FindButton(key.id, w, h);
            // An id without a button makes the body fail, and WriteXmlFile then drops the whole
            // file instead of leaving out one key.
            if (!b)
                return false;
            xml.writeEmptyElement("Key");
            // The position is written as 0, 0, while the size is the one the button's pictures
            // were drawn at.
            WriteButton(xml, *b, 0, 0, w, h);
            xml.writeAttribute("show", key.shown ? "1" : "0");
        }
        xml.writeEndElement();
        xml.writeEndElement();
        return true;
    });
}

// The built-in profile, holding the keys shown at first.
bool WriteUserConfig(const QString& path)
{
    QString keys;
    for (const CustomKeyRow& key : kCustomKeys)
        if (key.shown)
            keys += QString::number(key.id) + u'_';
    return WriteXmlFile(path, [&](QXmlStreamWriter& xml) {
        xml.writeStartElement("UserConfig");
        xml.writeAttribute("CurName", "Administer");
        xml.writeEmptyElement("User");
        xml.writeAttribute("Name", "Administer");
        xml.writeAttribute("DefPath", "DadidIruda");
        xml.writeAttribute("Keys", keys);
        xml.writeEndElement();
        return true;
    });
}

// The custom-keys bar's handle: a tab with three grip lines.
QImage CustomHandle()
{
    QImage image = Blank(kCustomHandleWidth, kCustomHandleHeight);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from left to right here, unlike in Panel, though with the same two
    // colours.
    QLinearGradient fill(0, 0, kCustomHandleWidth, 0);
    fill.setColorAt(0, QColor::fromRgba(kBarFillTop));
    fill.setColorAt(1, QColor::fromRgba(kBarFillBottom));
    g.setPen(QPen(QColor::fromRgba(kBarFrame), 1.5));
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(0.75, 0.75, kCustomHandleWidth - 1.5, kCustomHandleHeight - 1.5), 6, 6);
    g.setPen(QPen(QColor::fromRgba(kIconInk), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
        // The lines lie 4 px apart at -2, +2 and +6 from the middle, so the group sits 2 px to the
        // right of the centre; they are 24 px long.
        const double x = kCustomHandleWidth / 2.0 + 4 * i + 2;
        g.drawLine(QPointF(x, kCustomHandleHeight / 2.0 - 12), QPointF(x, kCustomHandleHeight / 2.0 + 12));
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // No application object is needed, since nothing here draws text with a font; even the text
    // icon is a polygon.
    const QString root = ProgramFolderArgument(argc, argv, kTool);
    if (root.isEmpty())
        return 2;
    const QString icons = root + QStringLiteral("/UI/Icon");
    // The chain of && stops at the first picture that can't be saved. The loops below still run
    // through but then do nothing, and no XML is written, so a new layout never follows a failed
    // run of pictures.
    bool ok = SavePng(MainBarSkin(), icons, kMainBarSkinFile, kTool) && SavePng(Marker(), icons, kMarkerFile, kTool) &&
              SavePng(Panel(kSubSkinWidth, kSubSkinHeight), icons, kSubToolbarSkinFile, kTool);
    for (const ToolButtonRow& b : kMainButtons)
        ok = ok && SaveButtonPictures(icons, b, kMainButtonWidth, kMainButtonHeight);
    for (const ToolGroup& group : kToolGroups)
        for (const ToolButtonRow& b : group.buttons)
            ok = ok && SaveButtonPictures(icons, b, kSubButtonSize, kSubButtonSize);
    ok = ok && SavePng(Panel(kCustomBodyWidth, kCustomBodyHeight), icons, kCustomBodyFile, kTool) &&
         SavePng(CustomHandle(), icons, kCustomHandleFile, kTool) && SaveCameraBar(icons);
    // The three writers have the same signature, so the loop can pair a file name with a function.
    // Unlike the pictures, these files go straight into the program folder joined with the name
    // given here.
    const std::pair<QString, bool (*)(const QString&)> files[] = {
        {kMainToolBarFile, WriteLayout}, {kCustomToolBarFile, WriteCustomKeys}, {kUserConfigFile, WriteUserConfig}};
    for (const auto& [name, write] : files) {
        const QString path = root + u'/' + name;
        // After a failed file ok is false, so the remaining ones are skipped and the message
        // appears once at most.
        if (ok && !write(path)) {
            std::fprintf(stderr, "%s: cannot write %s\n", kTool, qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
