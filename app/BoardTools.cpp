// Board tools that work on the current page as a whole: tables from drawn lines, the fill
// tool, pinyin for a text, the cover tool's picture, the camera snapshot and the stroke-order
// animation.
#include "app/CVantoraDlg.h"

#include "board/Geometry.h"
#include "board/TextTable.h"
#include "board/IStrokeAnimation.h"
#include "board/KindEditor.h"
#include "board/PageNode.h"
#include "board/PenNode_Intelligence.h"
#include "board/PenNode_Table.h"
#include "board/PenNode_Text.h"
#include "board/PenNode_TriFigure.h"
#include "board/PointEraser.h"
#include "board/PropertyIds.h"
#include "board/ShapeRecognition.h"
#include "exchange/Camera.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"
#include "subjects/PenNode_Phoneticize.h"
#include "subjects/PinyinRenderer.h"
#include "ui/LanguageText.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// A line is "near vertical" when it runs less than 0.3 across for each step down.
constexpr double kSeparatorSlope = 0.3;
// The first row starts under the title bar, the first column after the row numbers.
constexpr int kTableTitleHeight = 35;
constexpr int kTableHeaderWidth = 15;

// Sizes of the cells between the separators: the first from the start (less its header), then
// between neighbours, the last to the end.
std::vector<int> CellSizes(std::vector<int> at, int start, int header, int end)
{
    std::vector<int> sizes;
    if (at.empty())
        return sizes;
    SortAscending(at);
    sizes.push_back(std::abs(at.front() - start - header));
    for (size_t k = 1; k < at.size(); ++k)
        sizes.push_back(std::abs(at[k] - at[k - 1]));
    sizes.push_back(std::abs(end - at.back()));
    return sizes;
}

} // namespace

bool CVantoraDlg::IsTableLine(const PenNode& o)
{
    if (o.GetType() == kTypeLine)
        return true;
    const auto* smart = dynamic_cast<const PenNode_Intelligence*>(&o);
    return o.GetType() == kTypeSmartPen && smart && smart->GetShapeKind() == kShapeLine;
}

bool CVantoraDlg::IsTableRectangle(const PenNode& o)
{
    if (o.GetType() == kTypeTriFigure) {
        const auto* polygon = dynamic_cast<const PenNode_TriFigure*>(&o);
        return polygon && polygon->GetKind() == kTriRectangle;
    }
    const auto* smart = dynamic_cast<const PenNode_Intelligence*>(&o);
    return o.GetType() == kTypeSmartPen && smart &&
           (smart->GetShapeKind() == kShapeRectangle || smart->GetShapeKind() == kShapePolygon);
}

int CVantoraDlg::CombineTable()
{
    if (!CanCombineTable())
        return 0;
    std::vector<const PenNode*> lines;
    CRect r;
    for (const PenNode* o : currentPage->GetObjects()) {
        if (o->GetState() != kStateSelected)
            continue;
        if (IsTableLine(*o)) {
            lines.push_back(o);
        } else if (IsTableRectangle(*o)) {
            const QRect b = o->GetTransformedBounds();
            r = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
        }
    }
    std::vector<int> rowsAt, columnsAt;
    for (const PenNode* line : lines) {
        if (line->GetPointCount() < 2)
            continue;
        const QPoint p = line->GetTransformedPoint(0), q = line->GetTransformedPoint(1);
        const int mx = (p.x() + q.x()) / 2, my = (p.y() + q.y()) / 2;
        if (mx < r.left || mx >= r.right || my < r.top || my >= r.bottom)
            continue;
        // In floating point, so that exactly vertical and horizontal lines count too.
        const double dx = std::abs(p.x() - q.x()), dy = std::abs(p.y() - q.y());
        const double length = GetPointDistance(p.x(), p.y(), q.x(), q.y());
        if (dx == 0 && dy == 0)
            continue;
        if (dx < kSeparatorSlope * dy) {
            if (length > r.Height() / 2.0)
                columnsAt.push_back(mx);
        } else if (dy < kSeparatorSlope * dx) {
            if (length > r.Width() / 2.0)
                rowsAt.push_back(my);
        }
    }
    auto table = std::make_unique<PenNode_Table>();
    if (!table->SetRowsColumns(int32_t(rowsAt.size()) + 1, int32_t(columnsAt.size()) + 1))
        return 0;
    table->SetTitle(QStringLiteral("Table"));
    table->SetColor(penColor);
    table->SetProperty(kPropertyRect, {r});
    const std::vector<int> heights = CellSizes(rowsAt, r.top, kTableTitleHeight, r.bottom);
    for (size_t k = 0; k < heights.size(); ++k)
        table->SetRowHeight(int(k), heights[k]);
    const std::vector<int> widths = CellSizes(columnsAt, r.left, kTableHeaderWidth, r.right);
    for (size_t k = 0; k < widths.size(); ++k)
        table->SetColumnWidth(int(k), widths[k]);
    table->SetState(kStateSelected);
    // The drawn lines and the table that replaces them are one step to undo.
    SaveUndo();
    DeleteSelected();
    AddObject(std::move(table), 1);
    SetTool(kToolSelect);
    creating.reset();
    Redraw();
    SaveUndo();
    return 1;
}

bool CVantoraDlg::PrepareCoverImage()
{
    // The old picture stays the tool's until a new one has loaded: a cancelled choice, or a
    // file that does not load, keeps the cover tool as it was.
    QImage shipped = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/Cover.bmp")));
    if (!shipped.isNull()) {
        toolImage = std::move(shipped);
        return true;
    }
    return ChooseToolImage(0);
}

void CVantoraDlg::SetPointEraserSize(int side)
{
    GetPointEraser().SetSize(side);
}

void CVantoraDlg::TakeCameraSnapshot()
{
    if (IsCameraPreviewOpen())
        CloseCameraPreview();
    if (!OpenCameraPreview(this, rect())) {
        Ask(LoadLanguageText(kTextNoCamera), kAskOk);
        return;
    }
    // A snapshot never replaces an older one taken within the same second.
    const QString path = UniqueSnapshotPath(GetDocumentsFolder(), GetTimeStampText());
    const bool saved = SaveCameraFrame(path);
    CloseCameraPreview();
    if (!saved)
        return;
    NewImagePage(path);
    Redraw();
}

void CVantoraDlg::PhoneticizeSelected()
{
    const auto [index, text] = FirstSelected<PenNode_Text>(currentPage, kTypeText);
    if (!text)
        return;
    std::unique_ptr<QImage> picture;
    RenderPinyinText(picture, text->GetText(), text->GetColor(), text->GetColor(), PenNode_Phoneticize::RenderSize(*text));
    auto pinyin = std::make_unique<PenNode_Phoneticize>(*text, picture ? *picture : QImage());
    // On top of the others, in the text's place in the selection; the text goes.
    AddObject(std::move(pinyin), 1);
    currentPage->RemoveObject(index);
    Redraw();
    SaveUndo();
}

void CVantoraDlg::RenderPinyinText(std::unique_ptr<QImage>& out, const QString& text, uint32_t pinyinColor,
                                   uint32_t characterColor, int32_t sizePixels)
{
    out = std::make_unique<QImage>(::RenderPinyinText(text, pinyinColor, characterColor, sizePixels));
}

void CVantoraDlg::StartStrokeAnimation()
{
    if (!currentPage)
        return;
    const int started = currentPage->EditObjects(
        [](const PenNode& o) { return o.GetType() == kTypeStrokeOrder && o.GetState() == kStateSelected &&
                                      dynamic_cast<const IStrokeAnimation*>(&o); },
        [](PenNode& o) { dynamic_cast<IStrokeAnimation&>(o).StartAnimation(); });
    if (started > 0) {
        timers.SetTimer(kTimerStrokeOrder, kStrokeOrderPeriod);
        Redraw(); // the empty grids, until the first stroke a second later
    }
}

void CVantoraDlg::StepStrokeAnimation()
{
    bool animating = false;
    if (currentPage)
        currentPage->EditObjects(
            [](const PenNode& o) { return o.GetType() == kTypeStrokeOrder && dynamic_cast<const IStrokeAnimation*>(&o); },
            [&](PenNode& o) { animating |= dynamic_cast<IStrokeAnimation&>(o).NextStroke() != -1; });
    if (animating)
        Redraw();
    else
        timers.KillTimer(kTimerStrokeOrder);
}
