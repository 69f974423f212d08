// Draws the resource library panel's pictures from the measures the panel uses
// (exchange/ResourcePanelLayout.h): its skin, the tab skins and icons, the menu arrow, the
// pressed paging buttons, the delete icon, the category menu's skin and the icons of cards
// for files the desktop has none for.
// Usage: MakeResourcePanel <program folder>   (writes those files into UI/Icon)
#include "exchange/ResourcePanelLayout.h"
#include "tools/GeneratorSupport.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

// Paints a fixed set of small pictures in memory and saves them as PNG files under UI/Icon of the
// folder named on the command line. main checks the argument and hands the icon folder to
// WriteIcons, which makes the pictures one after another and passes them to SavePng. The skins
// share one frame colour, and the pressed paging buttons come from the same routine as the ones in
// the panel's skin, so their shapes agree. The icons are short drawing functions run by IconOfSize
// on a transparent, antialiased canvas. A picture that fails to save doesn't stop the others, but
// it turns the exit code to 1.
constexpr char kTool[] = "MakeResourcePanel";
const QColor kInk = QColor::fromRgba(kResIconInk);
const QColor kBlue(40, 110, 210);
const QColor kGreen(40, 150, 70);
const QColor kOrange(240, 140, 30);
const QColor kRed(215, 45, 45);

QImage Blank(int width, int height)
{
    // A new QImage holds undefined pixels, so the fill is needed before anything is painted;
    // whatever a drawing leaves untouched stays see-through.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPen Stroke(const QColor& colour, double width)
{
    // Round caps and joins reach half the width past the end points, so a shape near the edge of
    // an icon needs that much room.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A chevron in a paging button, pointing left or right.
void Chevron(QPainter& g, const QRectF& r, bool left, const QColor& colour)
{
    // The chevron is 2s high and s wide, centred in the button. In a 20 x 30 button s is 6, so it
    // is 12 high and 6 wide.
    const double cx = r.center().x(), cy = r.center().y(), s = std::min(r.width(), r.height()) * 0.3;
    QPolygonF p;
    if (left)
        p << QPointF(cx + s * 0.5, cy - s) << QPointF(cx - s * 0.5, cy) << QPointF(cx + s * 0.5, cy + s);
    else
        p << QPointF(cx - s * 0.5, cy - s) << QPointF(cx + s * 0.5, cy) << QPointF(cx - s * 0.5, cy + s);
    g.setPen(Stroke(colour, 2.5));
    g.setBrush(Qt::NoBrush);
    g.drawPolyline(p);
}

void PagingButton(QPainter& g, const QRectF& r, bool left, const QColor& fill)
{
    g.setPen(QPen(QColor::fromRgba(kResPanelFrame), 1));
    g.setBrush(fill);
    // The half-pixel inset puts the 1 px frame on whole pixels along the edge of r. The chevron
    // still gets the full r, whose centre is the same.
    g.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    Chevron(g, r, left, kInk);
}

// The panel: a framed bar with rounded top corners, a light well where the cells lie and the
// paging buttons in its kept sides.
QImage PanelSkin()
{
    const int w = kResPanelSkinWidth, h = kResPanelSkinHeight;
    QImage image = Blank(w, h);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    // The bar starts 14 px down, leaving the rows above it transparent. Its lower edge lies at
    // 14.5 + h - 14 = h + 0.5, just past the image, so no frame line shows along the bottom.
    shape.addRoundedRect(QRectF(0.5, 14.5, w - 1, h - 14), 8, 8);
    // The gradient spans the whole image, not the bar, so at the bar's top it is already 14/h of
    // the way to the bottom colour.
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor::fromRgba(kResPanelFillTop));
    fill.setColorAt(1, QColor::fromRgba(kResPanelFillBottom));
    g.fillPath(shape, fill);
    g.setPen(QPen(QColor::fromRgba(kResPanelFrame), 1));
    g.drawPath(shape);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 200));
    // The well keeps 25 px free at either side for the paging buttons and ends 4 px above the
    // bottom (31 + h - 35 = h - 4). Its white has alpha 200, so the gradient still shows through
    // faintly.
    g.drawRect(QRectF(25, 31, w - 50, h - 35));
    PagingButton(g, QRectF(5, 30, kResPageButtonWidth, kResPageButtonHeight), true, QColor(240, 244, 248));
    // The right button starts 23 px before the edge and the left one 5 px after it. The margins
    // match when the button is 18 px wide (23 - 18 = 5), so a change of kResPageButtonWidth needs
    // new offsets here.
    PagingButton(g, QRectF(w - 23, 30, kResPageButtonWidth, kResPageButtonHeight), false, QColor(240, 244, 248));
    return image;
}

// The picture is exactly one button large and drawn by PagingButton from its corner, so it has the
// outline and chevron of the button in the panel's skin and differs in the fill.
QImage PressedButton(bool left)
{
    QImage image = Blank(kResPageButtonWidth, kResPageButtonHeight);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    PagingButton(g, QRectF(0, 0, kResPageButtonWidth, kResPageButtonHeight), left, QColor::fromRgba(kResPressedFill));
    return image;
}

QImage TabSkin(QRgb fillColour)
{
    QImage image = Blank(kResTabSkinWidth, kResTabHeight);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    // The shape is taller than the image: it ends at kResTabHeight + 4.5, and its lower corners of
    // radius 5 begin to curve at kResTabHeight - 0.5. Clipping removes them, so the tab has
    // rounded top corners, straight sides and no line at the bottom.
    const QRectF r(0.5, 0.5, kResTabSkinWidth - 1, kResTabHeight + 4);
    shape.addRoundedRect(r, 5, 5);
    g.fillPath(shape, QColor::fromRgba(fillColour));
    g.setPen(QPen(QColor::fromRgba(kResPanelFrame), 1));
    g.drawPath(shape);
    return image;
}

// An icon of size x size pixels, drawn in pixels.
QImage IconOfSize(int size, const std::function<void(QPainter&)>& draw)
{
    QImage image = Blank(size, size);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing, true);
    draw(g);
    return image;
}

// The drawings passed here use fixed coordinates on a 16 px square. Another kResTabIconSize would
// crop them or leave space beside them, since nothing is scaled.
QImage Icon16(const std::function<void(QPainter&)>& draw)
{
    return IconOfSize(kResTabIconSize, draw);
}

void Sheet(QPainter& g, const QRectF& r, const QColor& fill)
{
    g.setPen(Stroke(kInk, 1.2));
    g.setBrush(fill);
    g.drawRect(r);
}

// A filled disc, then a narrow ellipse without fill as the meridians, an equator and an axis. The
// brush must be cleared before the second ellipse, or it would paint a disc over the first.
void Globe(QPainter& g, QPointF c, double r, double width)
{
    g.setPen(Stroke(kInk, width));
    g.setBrush(QColor(170, 210, 245));
    g.drawEllipse(c, r, r);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(c, r * 0.45, r);
    g.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    g.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

void Gear(QPainter& g, QPointF c, double r, double width)
{
    QPainterPath gear;
    gear.addEllipse(c, r * 0.72, r * 0.72);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        // A tooth runs from r to r / 2 away from the centre, so it overlaps the body of radius
        // 0.72r. With r = 7 the body reaches 5.04 and the teeth go from 3.5 to 7.
        tooth.addRect(QRectF(-r * 0.18, -r, r * 0.36, r * 0.5));
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(45.0 * i);
        // The transform turns the tooth about the origin first and then moves it to c. Uniting the
        // shapes drops the edges inside the gear, so the stroke follows just the outer contour.
        gear = gear.united(t.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(c, r * 0.3, r * 0.3);
    g.setPen(Stroke(kInk, width));
    g.setBrush(QColor(200, 205, 215));
    // The hole is cut out of the path rather than painted over, so what lies behind the gear shows
    // through it.
    g.drawPath(gear.subtracted(hole));
}

bool WriteIcons(const QString& icons)
{
    bool ok = true;
    // SavePng stands before the && so that it runs even after an earlier failure; the other way
    // round, the first failure would skip the remaining files.
    const auto save = [&](const QImage& image, const QString& name) { ok = SavePng(image, icons, name, kTool) && ok; };
    save(PanelSkin(), kResPanelSkinFile);
    save(TabSkin(kResTabNormalFill), kResTabNormalFile);
    save(TabSkin(kResTabSelectedFill), kResTabSelectedFile);
    save(PressedButton(true), kResPrevPressedFile);
    save(PressedButton(false), kResNextPressedFile);

    // The menu arrow: a small triangle pointing up, where the menu opens.
    QImage arrow = Blank(27, 27);
    {
        // The inner block ends the painter before the finished image is handed to save; the two
        // pictures after this one do the same.
        QPainter g(&arrow);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(Stroke(kInk, 1.2));
        g.setBrush(kBlue);
        g.drawPolygon(QPolygonF({QPointF(8, 16), QPointF(13.5, 9), QPointF(19, 16)}));
    }
    save(arrow, kResArrowFile);

    // The delete icon: a red disc with a white cross.
    QImage del = Blank(20, 20);
    {
        QPainter g(&del);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(QPen(Qt::white, 1.5));
        g.setBrush(kRed);
        // The disc leaves 1 px free all round because its white rim reaches 0.75 px outwards, to
        // 0.25 px from the edge.
        g.drawEllipse(QRectF(1, 1, 18, 18));
        g.setPen(Stroke(Qt::white, 2.2));
        g.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        g.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    }
    save(del, kResDeleteFile);

    // The category menu's skin: a rounded, nearly white panel.
    QImage menu = Blank(160, 120);
    {
        QPainter g(&menu);
        g.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath shape;
        // With the half-pixel inset, 159 x 119 puts the 1 px frame on the outermost pixels of the
        // 160 x 120 image.
        shape.addRoundedRect(QRectF(0.5, 0.5, 159, 119), 6, 6);
        g.fillPath(shape, QColor(248, 251, 253, 250));
        g.setPen(QPen(QColor::fromRgba(kResPanelFrame), 1));
        g.drawPath(shape);
    }
    save(menu, kResClassifyMenuFile);

    save(Icon16([](QPainter& g) {
             // The rear sheet is drawn first; the white fill of the front one then hides the part
             // they share.
             Sheet(g, QRectF(5.5, 1.5, 9, 11), Qt::white);
             Sheet(g, QRectF(1.5, 4.5, 9, 11), Qt::white);
         }),
         kResPageIconFile);
    save(Icon16([](QPainter& g) { Globe(g, QPointF(8, 8), 6.5, 1.1); }), kResNetIconFile);
    save(Icon16([](QPainter& g) {
             Sheet(g, QRectF(1.5, 2.5, 13, 11), QColor(220, 238, 250));
             g.setPen(Qt::NoPen);
             g.setBrush(kGreen);
             g.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(6.5, 7), QPointF(10, 11), QPointF(12, 9), QPointF(14, 13)}));
             g.setBrush(kOrange);
             g.drawEllipse(QPointF(11, 5.5), 1.6, 1.6);
         }),
         kResImageIconFile);
    save(Icon16([](QPainter& g) {
             Sheet(g, QRectF(2.5, 1.5, 11, 13), Qt::white);
             g.setPen(Stroke(kInk, 1.2));
             for (double y : {5.0, 8.0, 11.0})
                 g.drawLine(QPointF(5, y), QPointF(11, y));
         }),
         kResTextIconFile);
    save(Icon16([](QPainter& g) {
             // A flask: the subjects' collections.
             QPainterPath flask;
             flask.moveTo(6, 1.5);
             flask.lineTo(10, 1.5);
             flask.lineTo(10, 6);
             flask.lineTo(14, 14.5);
             flask.lineTo(2, 14.5);
             flask.lineTo(6, 6);
             flask.closeSubpath();
             g.setPen(Stroke(kInk, 1.2));
             g.setBrush(QColor(190, 230, 200));
             g.drawPath(flask);
         }),
         kResVirClassIconFile);
    save(Icon16([](QPainter& g) {
             QPolygonF star;
             for (int i = 0; i < 10; ++i) {
                 // Ten corners 36 degrees apart alternate between radius 7 and 3, starting
                 // straight up at (8, 1.5). The centre lies at 8.5 because the two lower points
                 // reach down just to about 14.2.
                 const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 3.0 : 7.0;
                 star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
             }
             g.setPen(Stroke(kInk, 1.1));
             g.setBrush(QColor(250, 215, 40));
             g.drawPolygon(star);
         }),
         kResCustomIconFile);
    save(Icon16([](QPainter& g) { Gear(g, QPointF(8, 8), 7, 1.0); }), kResToolsIconFile);

    const int s = kResFileIconSize;
    save(IconOfSize(s, [s](QPainter& g) { Globe(g, QPointF(s / 2.0, s / 2.0), s * 0.42, 2.0); }), kResLinkIconFile);
    save(IconOfSize(s, [s](QPainter& g) { Gear(g, QPointF(s / 2.0, s / 2.0), s * 0.44, 2.0); }), kResToolIconFile);
    save(IconOfSize(s, [s](QPainter& g) {
             QPainterPath page;
             // Unlike the globe and the gear before it, this page has fixed coordinates: 10 to 38
             // across and 4 to 44 down, centred on (24, 24). It therefore suits a 48 px icon and
             // doesn't follow kResFileIconSize.
             page.moveTo(10, 4);
             page.lineTo(30, 4);
             page.lineTo(38, 12);
             page.lineTo(38, 44);
             page.lineTo(10, 44);
             page.closeSubpath();
             g.setPen(Stroke(kInk, 2));
             g.setBrush(Qt::white);
             g.drawPath(page);
             g.drawLine(QPointF(30, 4), QPointF(30, 12));
             g.drawLine(QPointF(30, 12), QPointF(38, 12));
         }),
         kResOtherIconFile);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // No application object is made, which works because none of these pictures contains text. The
    // exit code is 2 without a folder, 1 if a picture failed and 0 otherwise.
    const QString folder = ProgramFolderArgument(argc, argv, kTool);
    if (folder.isEmpty())
        return 2;
    return WriteIcons(folder + QStringLiteral("/UI/Icon")) ? 0 : 1;
}
