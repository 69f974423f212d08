/*
 * Draws a string from one stored point. The setters store text, font and point; RecalcBounds turns
 * them into bounds, and Draw takes its starting place from those bounds, not from the point, so a
 * new position shows only after the bounds are worked out again. A missing font is a valid state,
 * carried through copying and saving, and draws nothing.
 */
#include "board/PenNode_Text.h"

#include "board/TypeTable.h"
#include "platform/Gfx.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr int kTextInset = 5;
} // namespace

PenNode_Text::PenNode_Text() : font(std::make_unique<StreamFont>(StreamFont{QStringLiteral("Tahoma"), 12.0f, 0, 3}))
{
    type = kTypeText;
}

// The font has a single owner, so a copy needs its own. Clone depends on this list, and a new
// field must be added here by hand.
PenNode_Text::PenNode_Text(const PenNode_Text& other)
    : PenNode(other), font(other.font ? std::make_unique<StreamFont>(*other.font) : nullptr), text(other.text)
{
}

PenNode_Text::~PenNode_Text() = default;

std::unique_ptr<PenNode> PenNode_Text::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Text(*this));
}

void PenNode_Text::SetText(const QString& value)
{
    MarkChanged();
    text = value;
}

void PenNode_Text::SetFont(const StreamFont* value)
{
    if (!value)
        return;
    MarkChanged();
    font = std::make_unique<StreamFont>(*value);
}

void PenNode_Text::SetPosition(float x, float y)
{
    // Clearing first keeps the text at one point, the one RecalcBounds measures from.
    points.clear();
    PenNode::AddPoint(x, y, 1, 0);
    MarkChanged();
}

void PenNode_Text::SetProperty(int id, const PropertyArgs& args)
{
    PenNode::SetProperty(id, args);
    if (args.size() != 1)
        return;
    const PropertyArg& arg = args[0];
    if (id == kPropertyText) {
        if (const QString* value = std::get_if<QString>(&arg))
            SetText(*value);
    } else if (id == kPropertyFont) {
        // A font may arrive as either type; an argument of another type is ignored.
        if (const QFont* value = std::get_if<QFont>(&arg)) {
            const StreamFont stored = StreamFontOf(*value);
            SetFont(&stored);
        } else if (const StreamFont* stored = std::get_if<StreamFont>(&arg)) {
            SetFont(stored);
        }
    } else if (id == kPropertyTextPosition) {
        if (const QPointF* p = std::get_if<QPointF>(&arg))
            SetPosition(float(p->x()), float(p->y()));
        else if (const QPoint* q = std::get_if<QPoint>(&arg))
            SetPosition(float(q->x()), float(q->y()));
    }
}

void PenNode_Text::RecalcBounds()
{
    if (points.empty())
        return;
    const QSizeF size = font ? MeasureText(FontFromStream(*font), text) : QSizeF();
    const PointNode& p = points.front();
    // Held to 1.0e9 either way, so a huge value still casts to int and position plus size, about
    // 2.0e9, still fits one.
    const auto whole = [](double v) { return int(std::clamp(v, -1.0e9, 1.0e9)); };
    bounds = QRect(whole(p.x - kTextInset), whole(p.y - kTextInset), whole(size.width()) + 2 * kTextInset,
                   whole(size.height()) + 2 * kTextInset);
}

void PenNode_Text::Draw(QPainter& g) const
{
    if (!font || text.isEmpty())
        return;
    g.save();
    g.setWorldTransform(*matrix, true); // after the painter's own: a picture of the text alone is drawn moved
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setFont(FontForDevice(FontFromStream(*font), g.device()));
    g.setPen(QColor::fromRgba(color));
    // Adds the inset back: a point at x 100 has its bounds at 95 and its text at 100. The
    // rectangle is far larger than a page so that it does not confine the text.
    const QRectF from(bounds.x() + kTextInset, bounds.y() + kTextInset, 1.0e6, 1.0e6);
    g.drawText(from, MeasureTextFlags(QRectF()), text);
    g.restore();
}

void PenNode_Text::DrawOnDevice(QPainter& dc) const
{
    if (text.isEmpty() || state == kStateHidden || !font)
        return;
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

void PenNode_Text::Save(DataStream& s) const
{
    PenNode::Save(s);
    s.WriteFont(font.get());
    s.WriteString(text);
}

bool PenNode_Text::Load(DataStream& s)
{
    if (!PenNode::Load(s))
        return false;
    s.ReadFont(font);
    s.ReadString(text);
    MarkChanged();
    return !s.Failed();
}
