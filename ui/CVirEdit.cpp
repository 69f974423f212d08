#include "ui/CVirEdit.h"

#include "platform/Gfx.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextLeft = 5; // the text origin inside the box
constexpr int kTextTop = 2;

int Whole(double v)
{
    return int(std::clamp(v, -1.0e9, 1.0e9));
}

bool IsKept(char32_t c)
{
    // Line breaks are "\n" alone; no other C0 or C1 control, no lone surrogate half.
    if (c == U'\n')
        return true;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return false;
    return !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

// What may stand in the box: "\r\n" and "\r" become "\n", other controls and unpaired
// surrogate halves go.
QString Cleaned(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar u = value[i];
        if (u.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            out += u;
            out += value[++i];
            continue;
        }
        if (u == u'\r') {
            if (i + 1 >= value.size() || value[i + 1] != u'\n')
                out += u'\n';
            continue;
        }
        if (IsKept(u.unicode()))
            out += u;
    }
    return out;
}

// The code-point boundary before / after index.
int StepBack(const QString& s, int index)
{
    if (index <= 0)
        return 0;
    --index;
    if (index > 0 && s[index].isLowSurrogate() && s[index - 1].isHighSurrogate())
        --index;
    return index;
}

int StepForward(const QString& s, int index)
{
    if (index >= s.size())
        return int(s.size());
    ++index;
    if (index < s.size() && s[index].isLowSurrogate() && s[index - 1].isHighSurrogate())
        ++index;
    return index;
}

double Width(const QFont& font, const QString& s)
{
    return MeasureText(font, s).width();
}

} // namespace

CVirEdit::CVirEdit(IVirEditEvent* sink) : sink(sink)
{
    SetFont(PointFont(QStringLiteral("Tahoma"), 20));
}

int CVirEdit::LineHeight() const
{
    return lineHeight;
}

int CVirEdit::LinePitch() const
{
    return linePitch;
}

void CVirEdit::MarkRows(int first, int last)
{
    dirtyFirst = std::min(dirtyFirst, std::max(0, first));
    dirtyLast = std::max(dirtyLast, last);
}

int CVirEdit::RowOf(int index) const
{
    return int(QStringView(text).left(std::clamp(index, 0, int(text.size()))).count(u'\n'));
}

QRect CVirEdit::Outline() const
{
    return visible && enabled ? QRect(rect.left, rect.top, rect.Width() + 2, rect.Height() + 2) : QRect();
}

QRect CVirEdit::CaretBox() const
{
    return QRect(rect.left + caret.x() - 1, rect.top + caret.y() + kTextTop - 1, 4, lineHeight + 3);
}

void CVirEdit::Changed()
{
    const QRect now = Outline();
    if (now != shownOutline) {
        if (shownOutline.topLeft() != now.topLeft() || !now.isValid() || !shownOutline.isValid()) {
            damage += shownOutline; // moved, shown or hidden: where it was and where it is
            damage += now;
        } else {
            // Grown or shrunk in place: the strips between the old and the new right and bottom.
            const QRect both = shownOutline | now;
            const int inner = std::min(shownOutline.right(), now.right()) - 2;
            damage += QRect(QPoint(inner, both.top()), both.bottomRight());
            const int low = std::min(shownOutline.bottom(), now.bottom()) - 2;
            damage += QRect(QPoint(both.left(), low), both.bottomRight());
        }
    }
    if (now.isValid() && dirtyFirst <= dirtyLast) {
        // The rows as they stand now; what they covered beyond the box is in the strips above.
        const int top = rect.top + kTextTop + dirtyFirst * linePitch - 1;
        const int bottom = dirtyLast == kAllRows ? now.bottom() : rect.top + kTextTop + (dirtyLast + 1) * linePitch + 1;
        damage += QRect(QPoint(rect.left, top), QPoint(now.right(), bottom)) & now;
    }
    if (now.isValid()) {
        damage += shownCaret;
        damage += CaretBox();
    }
    shownOutline = now;
    shownCaret = now.isValid() ? CaretBox() : QRect();
    dirtyFirst = std::numeric_limits<int>::max();
    dirtyLast = -1;
    if (sink)
        sink->Redraw();
}

QRegion CVirEdit::TakeDamage()
{
    QRegion taken;
    taken.swap(damage);
    return taken;
}

void CVirEdit::SetPosition(int x, int y)
{
    const int h = Whole(MeasureText(font, QStringLiteral("Text")).height());
    rect = CRect(x, y, x + h + 10, y + h + 4);
    MarkRows(0, kAllRows);
    Changed();
}

void CVirEdit::SetText(const QString& value)
{
    text = Cleaned(value);
    caretIndex = int(text.size());
    MarkRows(0, kAllRows);
    LayoutEditBox();
    Changed();
}

void CVirEdit::SetFont(const QFont& value)
{
    font = value;
    // The caret is one line tall less 2 px; lines stand as far apart as the measure sets them.
    const double one = MeasureText(font, QStringLiteral("LineText")).height();
    lineHeight = std::max(1, Whole(one) - 2);
    linePitch = std::max(1, Whole(MeasureText(font, QStringLiteral("L\nL")).height() - one));
    firstLine = one;
    lineWidths.clear(); // measured again in the new font
    MarkRows(0, kAllRows);
    LayoutEditBox();
}

void CVirEdit::SetVisible(bool flag)
{
    visible = flag;
    MarkRows(0, kAllRows);
    Changed();
}

void CVirEdit::CaretPointFromIndex()
{
    caretIndex = std::clamp(caretIndex, 0, int(text.size()));
    if (caretIndex == 0) {
        caret = QPoint(kTextLeft, 0);
        return;
    }
    const QStringView prefix = QStringView(text).left(caretIndex);
    const qsizetype lineStart = prefix.lastIndexOf(u'\n') + 1;
    const int row = RowOf(caretIndex);
    const int w = Whole(Width(font, prefix.mid(lineStart).toString()));
    caret = QPoint(kTextLeft + w, row * linePitch);
}

void CVirEdit::LayoutEditBox()
{
    // Lines are measured one by one and kept: an edit measures again only the lines it marked
    // (all of them when it made or joined lines).
    const int rows = int(text.count(u'\n')) + 1;
    const bool all = int(lineWidths.size()) != rows || dirtyLast == kAllRows;
    if (all)
        lineWidths.assign(size_t(rows), 0.0);
    qsizetype start = 0;
    for (int r = 0; r < rows; ++r) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (all || (r >= dirtyFirst && r <= dirtyLast))
            lineWidths[size_t(r)] = Width(font, text.mid(start, end - start));
        start = end + 1;
    }
    if (!text.isEmpty()) {
        // As the measure of the whole text: its widest line, one line and then a pitch a line.
        const double width = *std::max_element(lineWidths.begin(), lineWidths.end());
        rect.right = rect.left + Whole(width) + 10;
        rect.bottom = rect.top + Whole(firstLine + double(rows - 1) * linePitch) + 4;
    } else {
        rect.right = rect.left + lineHeight + 10;
        rect.bottom = rect.top + lineHeight + 4;
    }
    CaretPointFromIndex();
}

int CVirEdit::FindCharByX(const QString& line, int x) const
{
    if (line.isEmpty() || x < 0)
        return 0;
    if (Width(font, line) <= x)
        return int(line.size());
    // The boundary nearest to x: widths grow with the prefix, so halving finds the first
    // prefix wider than x, and the caret goes before or after that character, whichever
    // edge is nearer (never into a surrogate pair).
    std::vector<int> bounds{0};
    for (int i = StepForward(line, 0);; i = StepForward(line, i)) {
        bounds.push_back(i);
        if (i >= line.size())
            break;
    }
    const auto it = std::partition_point(bounds.begin() + 1, bounds.end(),
                                         [&](int n) { return Width(font, line.left(n)) <= x; });
    if (it == bounds.end())
        return int(line.size());
    const int before = *(it - 1);
    const double left = Width(font, line.left(before)), right = Width(font, line.left(*it));
    return x - left < right - x ? before : *it;
}

int CVirEdit::CharIndexFromPoint(int x, int y) const
{
    // Rows by the lines' real distance; above the first line is the first line.
    const int row = y < 0 ? 0 : y / std::max(1, linePitch);
    int start = 0;
    for (int r = 0; r < row; ++r) {
        const qsizetype next = text.indexOf(u'\n', start);
        if (next < 0)
            break; // past the last line: the last line
        start = int(next) + 1;
    }
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0)
        end = text.size();
    return start + FindCharByX(text.mid(start, end - start), x);
}

bool CVirEdit::OnMouseDown(int x, int y)
{
    if (!visible || !enabled || !rect.PtInRect(x, y))
        return false;
    pressed = true;
    caretIndex = CharIndexFromPoint(x - rect.left - kTextLeft, y - rect.top - kTextTop);
    CaretPointFromIndex();
    Changed();
    return true;
}

bool CVirEdit::OnMouseUp(int x, int y)
{
    if (!visible || !enabled || !pressed)
        return false;
    pressed = false;
    return true;
}

bool CVirEdit::OnKeyDown(int virtualKey)
{
    if (!visible || !enabled)
        return false;
    switch (virtualKey) {
    case kKeyReturn:
        MarkRows(RowOf(caretIndex), kAllRows);
        text.insert(caretIndex, u'\n');
        ++caretIndex;
        LayoutEditBox();
        break;
    case kKeyLeft:
        caretIndex = StepBack(text, caretIndex);
        CaretPointFromIndex();
        break;
    case kKeyRight:
        caretIndex = StepForward(text, caretIndex);
        CaretPointFromIndex();
        break;
    case kKeyUp:
        if (caret.y() >= linePitch) {
            caretIndex = CharIndexFromPoint(caret.x() - kTextLeft, caret.y() - linePitch);
            CaretPointFromIndex();
        }
        break;
    case kKeyDown:
        if (caretIndex < text.size() && text.indexOf(u'\n', caretIndex) >= 0) {
            caretIndex = CharIndexFromPoint(caret.x() - kTextLeft, caret.y() + linePitch);
            CaretPointFromIndex();
        }
        break;
    case kKeyDelete:
        if (caretIndex < text.size()) {
            const int row = RowOf(caretIndex);
            MarkRows(row, text[caretIndex] == u'\n' ? kAllRows : row);
            text.remove(caretIndex, StepForward(text, caretIndex) - caretIndex);
            LayoutEditBox();
        }
        break;
    default:
        return false;
    }
    Changed();
    return true;
}

bool CVirEdit::OnChar(char32_t character)
{
    if (!visible || !enabled)
        return false;
    if (character == kCharPaste) {
        Paste();
        return false;
    }
    if (character == kCharBackspace) {
        if (caretIndex > 0) {
            const int from = StepBack(text, caretIndex);
            const int row = RowOf(from);
            MarkRows(row, text[from] == u'\n' ? kAllRows : row);
            text.remove(from, caretIndex - from);
            caretIndex = from;
        }
    } else if (character == U'\n' || !IsKept(character)) {
        return false; // Return comes as its key; other controls never enter the text
    } else {
        const char32_t one[] = {character};
        InsertAtCaret(QString::fromUcs4(one, 1));
    }
    LayoutEditBox();
    Changed();
    return false;
}

void CVirEdit::InsertText(const QString& value)
{
    if (!visible || !enabled)
        return;
    InsertAtCaret(Cleaned(value));
    LayoutEditBox();
    Changed();
}

void CVirEdit::InsertAtCaret(const QString& clean)
{
    const int row = RowOf(caretIndex);
    MarkRows(row, clean.contains(u'\n') ? kAllRows : row);
    text.insert(caretIndex, clean);
    caretIndex += int(clean.size());
}

void CVirEdit::Paste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data && data->hasText())
        InsertAtCaret(Cleaned(data->text()));
    LayoutEditBox();
    Changed();
}

void CVirEdit::Draw(QPainter& dc) const
{
    if (!visible || !enabled)
        return;
    const int w = rect.Width(), h = rect.Height();
    dc.save();
    dc.translate(rect.left, rect.top);
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.fillRect(QRect(0, 0, w, h), QColor::fromRgba(background));
    dc.setPen(QColor::fromRgba(border));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(QRect(0, 0, w, h));
    if (!text.isEmpty()) {
        dc.setRenderHint(QPainter::TextAntialiasing, true);
        dc.setFont(FontForDevice(font, dc.device()));
        dc.setPen(QColor::fromRgba(textColor));
        // Line by line, a pitch apart, and only the lines the painter is asked to draw.
        const QRectF clip = dc.hasClipping() ? dc.clipBoundingRect() : QRectF(0, 0, w, h);
        qsizetype start = 0;
        for (int r = 0; start <= text.size(); ++r) {
            qsizetype end = text.indexOf(u'\n', start);
            if (end < 0)
                end = text.size();
            const double y = kTextTop + double(r) * linePitch;
            if (y > clip.bottom())
                break;
            if (y + linePitch + firstLine >= clip.top() && end > start)
                dc.drawText(QRectF(kTextLeft, y, w + 1.0e6, firstLine + 1), Qt::AlignLeft | Qt::AlignTop,
                            text.mid(start, end - start));
            start = end + 1;
        }
    }
    dc.setPen(QColor::fromRgba(caretColor));
    dc.drawRect(QRect(caret.x(), caret.y() + kTextTop, 1, lineHeight));
    dc.restore();
}
