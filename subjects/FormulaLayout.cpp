/*
 * Measures, places and draws formula trees with a shared set of Times fonts, one per script level.
 * Layout runs first: each node lays its children out from an input position, shifts them into
 * place and stores its own box. Drawing then only reads those boxes, so a change of text, level or
 * fonts needs a new layout. Both walks stop at the same depth limit, which bounds the recursion.
 * The font set is shared by the whole program and its store of measured texts is locked, while the
 * colour belongs to each thread.
 */
#include "subjects/FormulaLayout.h"

#include "platform/Gfx.h"
#include "platform/Utilities.h"
#include "subjects/CMathNode.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// A 96-dpi device, where formula text is measured and placed.
const QImage& TextDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 3780 dots per metre are about 96 per inch. Measuring against this fixed image keeps the
        // layout the same whatever device the formula is drawn on.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return device;
}

// The mutex guards only the measured texts; fonts, ascents and sizes are written while the set is
// built and just read afterwards. A set without fonts stands for an unusable size.
struct FormulaFontSet {
    std::array<std::optional<QFont>, kFormulaLevels> fonts;
    std::array<double, kFormulaLevels> ascents{};
    int size = 0;
    int a0 = 0;
    // A formula measures the same few texts at every layout and drawing: each level keeps
    // what its texts measured (a bounded number of them).
    std::mutex mutex;
    std::array<QHash<QString, QSizeF>, kFormulaLevels> measured;
};
constexpr qsizetype kMeasuredTextsKept = 4096;

std::unique_ptr<FormulaFontSet> MakeFontSet(float s)
{
    auto set = std::make_unique<FormulaFontSet>();
    // The set stays without fonts, with size and a0 at 0, for a size that is zero, negative or not
    // finite.
    if (!std::isfinite(s) || s <= 0)
        return set;
    float points = s;
    for (int level = 0; level < kFormulaLevels; ++level) {
        set->fonts[size_t(level)] = CreateTimesFont(points);
        set->ascents[size_t(level)] = QFontMetricsF(*set->fonts[size_t(level)], &TextDevice()).ascent();
        // Each level has half the points of the one before, so a script of a 40 point text is set
        // in 20 points.
        points /= 2;
    }
    set->size = int(s);
    // The height of an "A" at level 0, the unit for spacing in the layout. It is measured directly
    // and not through MeasuredText, which would ask for the set that is still being built.
    set->a0 = int(MeasureText(*set->fonts[0], QStringLiteral("A")).height());
    return set;
}

// Kept for the whole run: drawing may go on while the program ends.
std::unique_ptr<FormulaFontSet>& FontSet()
{
    static auto* set = new std::unique_ptr<FormulaFontSet>(MakeFontSet(kBoardFormulaFontSize));
    return *set;
}

// The level of one of the formula fonts; -1 for another font.
int LevelOf(const QFont* font)
{
    const FormulaFontSet& set = *FontSet();
    // Fonts are told apart by address, not by equality: a copy of a formula font counts as another
    // font and is measured without the store.
    for (int level = 0; level < kFormulaLevels; ++level)
        if (set.fonts[size_t(level)] && &*set.fonts[size_t(level)] == font)
            return level;
    return -1;
}

// The board's measure of the text, remembered for the formula fonts.
QSizeF MeasuredText(const QString& text, const QFont& font)
{
    const int level = LevelOf(&font);
    if (level < 0)
        return MeasureText(font, text);
    FormulaFontSet& set = *FontSet();
    // Held until the size has been copied out, because another thread's insertion or clear could
    // otherwise invalidate the entry being read.
    const std::lock_guard lock(set.mutex);
    QHash<QString, QSizeF>& kept = set.measured[size_t(level)];
    if (const auto found = kept.constFind(text); found != kept.constEnd())
        return *found;
    // The store is emptied whole when full; texts still in use are simply measured again.
    if (kept.size() >= kMeasuredTextsKept)
        kept.clear();
    return kept.insert(text, MeasureText(font, text)).value();
}

double AscentOf(const QFont& font)
{
    const int level = LevelOf(&font);
    return level < 0 ? QFontMetricsF(font, &TextDevice()).ascent() : FontSet()->ascents[size_t(level)];
}

// Each painter's thread draws its formula in the colour it set.
thread_local QRgb formulaColor = 0xFF000000;

int Clamped(int64_t v)
{
    return int(std::clamp(v, -kFormulaCoordinateLimit, kFormulaCoordinateLimit));
}

int64_t Width(const CRect& r)
{
    return int64_t(r.right) - r.left;
}

int64_t Height(const CRect& r)
{
    return int64_t(r.bottom) - r.top;
}

// Works in 64 bits and clamps each edge at the end, so a large shift cannot wrap round.
CRect Moved(const CRect& r, int64_t dx, int64_t dy)
{
    return FormulaBox(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

// The box of a node below the depth layout goes to.
CRect Beyond(const CRect& input)
{
    return CRect(input.left, input.top, input.left, input.top);
}

void Move(CMathNode& node, int64_t dx, int64_t dy)
{
    node.Offset(Clamped(dx), Clamped(dy));
}

// Whether a structural node of n children lays itself out; when not, box is what it gives:
// nested beyond the depth, an empty box, which it keeps; without its n children, the input,
// its own box left as it was.
bool LaysOut(CRowNode& node, int n, const CRect& input, int depth, CRect& box)
{
    if (depth > kMaxFormulaLayoutDepth) {
        node.SetRect(box = Beyond(input));
        return false;
    }
    box = input;
    // Callers index their children only after this count has been confirmed.
    return node.GetChildCount() == n;
}

// A script one level smaller than its node, laid out from the input and moved to the base's
// right edge: on its top, or half its height lower.
CRect LayOutScript(CMathNode& script, int level, const CRect& input, int depth, const CRect& base, bool lower)
{
    // The level must be set before the layout, which picks the font to measure with by it.
    script.SetLevel(level + 1);
    const int64_t dx = Width(base), dy = lower ? Height(base) / 2 : 0;
    // The returned box and the node are shifted by the same amounts: the parent builds its own box
    // from the copy, while drawing uses what the node holds. For a base 40 wide and 60 high, a
    // lower script goes 40 px right and 30 px down.
    const CRect box = Moved(script.LayoutAt(input, depth), dx, dy);
    Move(script, dx, dy);
    return box;
}

QString FirstCharacter(const QString& text)
{
    return text.left(1);
}

QPen LinePen(QRgb argb)
{
    return MakePen(argb, FormulaLineWidth());
}

} // namespace

// ---- fonts, colour and text --------------------------------------------------------------

int CreateFormulaFonts(float s)
{
    // The old set is destroyed here, along with the fonts that GetFormulaFont handed out. Callers
    // must fetch the fonts again, and no thread may be measuring or drawing meanwhile. An unusable
    // size still replaces the set, by one without fonts, and returns 0.
    FontSet() = MakeFontSet(s);
    return FontSet()->fonts[0] ? 1 : 0;
}

const QFont* GetFormulaFont(int level)
{
    // A level out of range and a set without fonts both give null, for which measuring answers (1,
    // 0) and drawing does nothing.
    if (level < 0 || level >= kFormulaLevels)
        return nullptr;
    const std::optional<QFont>& font = FontSet()->fonts[size_t(level)];
    return font ? &*font : nullptr;
}

int GetFormulaFontSize()
{
    return FontSet()->size;
}

int GetFormulaA0()
{
    return FontSet()->a0;
}

QRgb GetFormulaColor()
{
    return formulaColor;
}

void SetFormulaColor(QRgb argb)
{
    formulaColor = argb;
}

int FormulaLineWidth()
{
    // Whole division with a floor of one pixel: size 48 gives 3, sizes below 30 give 1.
    return std::max(1, GetFormulaFontSize() / 15);
}

double FormulaTextMargin(const QFont& font)
{
    // A sixth of the font's pixel size on each side, so a 36 px font gets 6 px left and right.
    return PixelsForPoints(font.pointSizeF()) / 6.0;
}

QSize MeasureFormulaText(const QString& text, const QFont* font)
{
    if (!font || text.isEmpty())
        return QSize(1, 0);
    const QSizeF measured = MeasuredText(text, *font);
    // A text 20.4 px wide with margins of 6 gives 33.4 and is cut to 33; the extra 1 makes up for
    // the cut. The limit is applied before the conversion, since a double too large for an int has
    // no defined result.
    const double width = measured.width() + 2 * FormulaTextMargin(*font) + 1;
    return QSize(int(std::min(width, double(kFormulaCoordinateLimit))), int(std::min(measured.height(), double(kFormulaCoordinateLimit))));
}

void DrawFormulaText(QPainter& g, const QString& text, QRgb argb, const QFont* font, const CRect& box, bool centred)
{
    if (!font || text.isEmpty())
        return;
    const QSizeF measured = MeasuredText(text, *font);
    const int height = MeasureFormulaText(text, font).height();
    // A text that fills or exceeds its box starts 2 px below the top. A lower one is centred: 40
    // px in a box of 50 starts 5 px down.
    int64_t top = int64_t(box.top) + 2;
    if (height < Height(box))
        top = box.top + (Height(box) - height) / 2;
    // where a text laid out in (box left, top, box width, its height) stands, centred or from
    // its measuring room on the left
    const double left = centred ? box.left + (double(Width(box)) - measured.width()) / 2 : box.left + FormulaTextMargin(*font);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    // A formula's leaves mostly share the font and the colour, and setting them again on the
    // painter costs more than drawing a short text: the painter's own are kept when they fit.
    if (const QFont wanted = FontForDevice(*font, g.device()); !(g.font() == wanted))
        g.setFont(wanted);
    if (const QPen& pen = g.pen(); pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern || pen.color().rgba() != argb)
        g.setPen(QColor::fromRgba(argb));
    // drawText takes the baseline, so the ascent is added to the top of the line.
    g.drawText(QPointF(left, double(top) + AscentOf(*font)), text);
}

void DrawFormulaTextImage(QPainter& g, const QString& text, const CRect& box, const QFont* font)
{
    const QSize size = MeasureFormulaText(text, font);
    // Empty text measures (1, 0) and leaves here, before its height becomes a divisor below.
    if (!font || size.width() <= 0 || size.height() <= 0 || box.IsRectEmpty())
        return;
    // the text as drawn in its measured box, that box stretched over the one given
    g.save();
    g.translate(box.left, box.top);
    // A bracket measured 20 by 40 for a box 20 by 120 is drawn at three times its height and its
    // normal width.
    g.scale(double(Width(box)) / size.width(), double(Height(box)) / size.height());
    g.setRenderHint(QPainter::Antialiasing, true);
    DrawFormulaText(g, text, GetFormulaColor(), font, CRect(0, 0, size.width(), size.height()), true);
    g.restore();
}

void DrawFormulaBar(QPainter& g, int x0, int x1, int y, QRgb argb)
{
    // along the middle of the pixel row, so a 1 px bar covers that row alone
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(LinePen(argb));
    g.drawLine(QPointF(x0, y + 0.5), QPointF(x1, y + 0.5));
}

void DrawRadicalSign(QPainter& g, int left, int top, int right, int bottom, QRgb argb)
{
    // Half a pixel is added so that the line runs through pixel centres. The stroke climbs 10 px
    // over the first 5, falls back to the bottom at 10, rises to the top at kRadicalWidth and runs
    // on as the bar over the radicand.
    const auto at = [](int64_t x, int64_t y) { return QPointF(double(x) + 0.5, double(y) + 0.5); };
    const QPointF points[] = {at(left, bottom), at(int64_t(left) + 5, int64_t(bottom) - 10), at(int64_t(left) + 10, bottom),
                              at(int64_t(left) + kRadicalWidth, top), at(right, top)};
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(LinePen(argb));
    g.setBrush(Qt::NoBrush);
    g.drawPolyline(points, int(std::size(points)));
}

CRect FormulaBox(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return CRect(Clamped(left), Clamped(top), Clamped(right), Clamped(bottom));
}

// ---- the nodes' layout ---------------------------------------------------------------------

CRect CMathNode::Layout(const CRect& input)
{
    // The input is clamped once at the root, and the depth count starts at 1.
    return LayoutAt(FormulaBox(input.left, input.top, input.right, input.bottom), 1);
}

CRect CMathNode::LayoutAt(const CRect& input, int depth)
{
    if (depth > kMaxFormulaLayoutDepth)
        return rect = Beyond(input);
    // A leaf uses only the input's top left corner; its size comes from its text, whatever room it
    // is offered.
    const QSize size = MeasureFormulaText(text, GetFormulaFont(level));
    int64_t width = size.width();
    // a single character gives back part of the measuring room
    if (text.size() == 1) {
        // With a0 at 60 a lone letter or digit loses 12 px and a lone operator 6. Leaves are drawn
        // centred, so the loss is shared by both sides.
        if (kind == kMathIdentifier || kind == kMathNumber)
            width -= GetFormulaA0() / 5;
        else if (kind == kMathOperator)
            width -= GetFormulaA0() / 10;
    }
    return rect = FormulaBox(input.left, input.top, input.left + width, int64_t(input.top) + size.height());
}

CRect CRowNode::LayoutAt(const CRect& input, int depth)
{
    if (depth > kMaxFormulaLayoutDepth)
        return rect = Beyond(input);
    const int a0 = GetFormulaA0();
    int64_t left = 10000, top = 10000, right = 0, bottom = 0;
    CRect next = input;
    for (const auto& child : children) {
        const CRect c = child->LayoutAt(next, depth + 1);
        // The row's box is the union of its children's. A child may reach above the input's top,
        // as a fraction's numerator does, so the top has to be searched for as well.
        left = std::min<int64_t>(left, c.left);
        top = std::min<int64_t>(top, c.top);
        right = std::max<int64_t>(right, c.right);
        bottom = std::max<int64_t>(bottom, c.bottom);
        // The next child starts at this one's right edge but at the row's own top, so a tall or
        // raised child does not shift those after it.
        next = FormulaBox(c.right, input.top, int64_t(c.right) + a0, input.bottom);
    }
    return rect = FormulaBox(left, top, right, bottom);
}

CRect CFractionNode::LayoutAt(const CRect& input, int depth)
{
    if (CRect box; !LaysOut(*this, 2, input, depth, box))
        return box;
    CMathNode& numerator = *children[0];
    CMathNode& denominator = *children[1];
    // The bar lies half an "A" below the input's top, level with the middle of a level 0 letter
    // beside the fraction. With top 100 and a0 60 it is at 130.
    const int64_t bar = int64_t(input.top) + GetFormulaA0() / 2;
    const CRect n = numerator.LayoutAt(input, depth + 1);
    const CRect d = denominator.LayoutAt(input, depth + 1);
    const int64_t right = std::max(n.right, d.right);
    const int64_t width = right - input.left;
    // Both parts were laid out at the same place and are now moved apart. With the bar at 130, a
    // numerator 20 wide from 100 to 160 goes up 30 and, over a denominator 40 wide, 10 to the
    // right; a denominator from 100 to 160 goes down 30. The fraction then spans 70 to 190.
    const int64_t nx = (width - Width(n)) / 2, ny = bar - n.bottom;
    const int64_t dx = (width - Width(d)) / 2, dy = bar - d.top;
    Move(numerator, nx, ny);
    Move(denominator, dx, dy);
    return rect = FormulaBox(input.left, int64_t(n.top) + ny, right, int64_t(d.bottom) + dy);
}

CRect CSqrtNode::LayoutAt(const CRect& input, int depth)
{
    if (CRect box; !LaysOut(*this, 1, input, depth, box))
        return box;
    // The radicand moves right to make room for the sign, and the node's box keeps the input's
    // left edge so that it covers both.
    const CRect r = Moved(children[0]->LayoutAt(input, depth + 1), kRadicalWidth, 0);
    Move(*children[0], kRadicalWidth, 0);
    return rect = CRect(input.left, r.top, r.right, r.bottom);
}

CRect CRootNode::LayoutAt(const CRect& input, int depth)
{
    if (CRect box; !LaysOut(*this, 2, input, depth, box))
        return box;
    CMathNode& radicand = *children[0];
    CMathNode& index = *children[1];
    // Only the index gets smaller text; the radicand keeps the level it has.
    index.SetLevel(level + 1);
    const CRect r = radicand.LayoutAt(input, depth + 1);
    const CRect i = index.LayoutAt(input, depth + 1);
    // The radicand leaves room for the index and the sign. The index moves 10 px right, which puts
    // it over the first 10 px of the sign, and up by a quarter of the radicand's height: 20 px for
    // a height of 80.
    const int64_t rx = Width(i) + kRadicalWidth, iy = -Height(r) / 4;
    Move(radicand, rx, 0);
    Move(index, 10, iy);
    return rect = FormulaBox(int64_t(i.left) + 10, i.top + iy, r.right + rx, r.bottom);
}

CRect CSupNode::LayoutAt(const CRect& input, int depth)
{
    if (CRect box; !LaysOut(*this, 2, input, depth, box))
        return box;
    const CRect base = children[0]->LayoutAt(input, depth + 1);
    const CRect script = LayOutScript(*children[1], level, input, depth + 1, base, false);
    // The exponent starts at the top of its base and is not raised above it; its smaller font
    // alone keeps it high. The bottom is the base's.
    return rect = CRect(base.left, script.top, script.right, base.bottom);
}

CRect CSubNode::LayoutAt(const CRect& input, int depth)
{
    if (CRect box; !LaysOut(*this, 2, input, depth, box))
        return box;
    const CRect base = children[0]->LayoutAt(input, depth + 1);
    const CRect script = LayOutScript(*children[1], level, input, depth + 1, base, true);
    // The bottom is the script's, since a subscript starts halfway down the base and may end below
    // it.
    return rect = CRect(base.left, base.top, script.right, script.bottom);
}

CRect CSubSupNode::LayoutAt(const CRect& input, int depth)
{
    if (CRect box; !LaysOut(*this, 3, input, depth, box))
        return box;
    const CRect base = children[0]->LayoutAt(input, depth + 1);
    const CRect sub = LayOutScript(*children[1], level, input, depth + 1, base, true);
    const CRect sup = LayOutScript(*children[2], level, input, depth + 1, base, false);
    // Both scripts start at the base's right edge, one above the other, so the wider one sets the
    // right edge of the node.
    return rect = CRect(base.left, sup.top, std::max(sub.right, sup.right), sub.bottom);
}

CRect CFencedNode::LayoutAt(const CRect& input, int depth)
{
    if (CRect box; !LaysOut(*this, 1, input, depth, box))
        return box;
    // The first character's width is reserved on both sides: a fence of 15 around content 100 wide
    // gives a node 130 wide.
    const int64_t fence = MeasureFormulaText(FirstCharacter(text), GetFormulaFont(level)).width();
    const CRect content = Moved(children[0]->LayoutAt(input, depth + 1), fence, 0);
    Move(*children[0], fence, 0);
    return rect = FormulaBox(input.left, content.top, content.right + fence, content.bottom);
}

// ---- the nodes' drawing --------------------------------------------------------------------

void CMathNode::DrawAt(QPainter& g, int depth) const
{
    if (depth > kMaxFormulaLayoutDepth)
        return;
    DrawFormulaText(g, text, GetFormulaColor(), GetFormulaFont(level), rect, true);
}

// Does not test the depth itself; callers do so first, and each child tests again at one level
// deeper.
void CRowNode::DrawChildren(QPainter& g, int depth) const
{
    for (const auto& child : children)
        child->DrawAt(g, depth + 1);
}

void CRowNode::DrawAt(QPainter& g, int depth) const
{
    if (depth <= kMaxFormulaLayoutDepth)
        DrawChildren(g, depth);
}

void CFractionNode::DrawAt(QPainter& g, int depth) const
{
    if (depth > kMaxFormulaLayoutDepth || !HasChildren(2))
        return;
    // The fraction keeps no position for its bar: the layout made the two parts meet there, so
    // halfway between their facing edges is the same line.
    const int y = int((int64_t(children[0]->GetRect().bottom) + children[1]->GetRect().top) / 2);
    DrawFormulaBar(g, rect.left, rect.right, y, GetFormulaColor());
    DrawChildren(g, depth);
}

void CSqrtNode::DrawAt(QPainter& g, int depth) const
{
    if (depth > kMaxFormulaLayoutDepth || !HasChildren(1))
        return;
    DrawRadicalSign(g, rect.left, rect.top, rect.right, rect.bottom, GetFormulaColor());
    DrawChildren(g, depth);
}

void CRootNode::DrawAt(QPainter& g, int depth) const
{
    if (depth > kMaxFormulaLayoutDepth || !HasChildren(2))
        return;
    const CRect r = children[0]->GetRect();
    // The sign starts where the radicand's reserved room does, not at the node's left edge, where
    // the index stands. It spans the radicand's height alone.
    DrawRadicalSign(g, Clamped(int64_t(r.left) - kRadicalWidth), r.top, r.right, r.bottom, GetFormulaColor());
    DrawChildren(g, depth);
}

void CSupNode::DrawAt(QPainter& g, int depth) const
{
    // A script node draws nothing of its own. With a wrong number of children the layout left them
    // unplaced, so they are not drawn either.
    if (depth <= kMaxFormulaLayoutDepth && HasChildren(2))
        DrawChildren(g, depth);
}

void CSubNode::DrawAt(QPainter& g, int depth) const
{
    if (depth <= kMaxFormulaLayoutDepth && HasChildren(2))
        DrawChildren(g, depth);
}

void CSubSupNode::DrawAt(QPainter& g, int depth) const
{
    if (depth <= kMaxFormulaLayoutDepth && HasChildren(3))
        DrawChildren(g, depth);
}

void CFencedNode::DrawAt(QPainter& g, int depth) const
{
    if (depth > kMaxFormulaLayoutDepth || !HasChildren(1))
        return;
    const QFont* font = GetFormulaFont(level);
    // Measured exactly as in the layout, so each fence fills the strip that was reserved for it.
    const int fence = MeasureFormulaText(FirstCharacter(text), font).width();
    DrawFormulaTextImage(g, FirstCharacter(text), FormulaBox(rect.left, rect.top, int64_t(rect.left) + fence, rect.bottom), font);
    // The right fence is the last character of the text. Both are stretched to the height of the
    // content, so they grow with a fraction inside.
    DrawFormulaTextImage(g, text.right(1), FormulaBox(int64_t(rect.right) - fence, rect.top, rect.right, rect.bottom), font);
    DrawChildren(g, depth);
}
