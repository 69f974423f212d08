// A kind defined outside the board library and registered by this test program alone goes
// through the board's own code paths: dragged out by its row's creator, saved, read again,
// drawn, edited by its registered editor (one undo step) and saved again.
#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/KindEditor.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/RectToolHandler.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t kTypeMark = 40;
constexpr uint32_t kGreen = 0xFF00C000, kBlue = 0xFF0000FF;

// A filled square with a number: the number is stored after the base record.
class PenNode_Mark : public PenNode {
public:
    PenNode_Mark() { type = kTypeMark; }
    std::unique_ptr<PenNode> Clone() const override { return std::make_unique<PenNode_Mark>(*this); }
    bool IsEqual(const PenNode& other) const override
    {
        const auto* mark = dynamic_cast<const PenNode_Mark*>(&other);
        return mark && mark->number == number && PenNode::IsEqual(other);
    }
    void Draw(QPainter& g) const override { g.fillRect(GetBounds(), QColor::fromRgba(GetColor())); }
    void DrawOnDevice(QPainter& dc) const override
    {
        if (GetState() != kStateHidden)
            Draw(dc);
    }
    void RecalcBounds() override {}
    void Save(DataStream& s) const override
    {
        PenNode::Save(s);
        s.WriteInt(number);
    }
    bool Load(DataStream& s) override
    {
        if (!PenNode::Load(s))
            return false;
        s.ReadInt(number);
        return !s.Failed();
    }

    int32_t number = 0;
};

std::unique_ptr<PenNode> MakeMark()
{
    return std::make_unique<PenNode_Mark>();
}

std::unique_ptr<PenNode> CreateMark(const ToolSettings& s)
{
    auto mark = std::make_unique<PenNode_Mark>();
    mark->SetColor(s.penColor);
    mark->number = 1;
    return mark;
}

constexpr TypeRow kMarkRows[] = {
    {kTypeMark, "PenNode_Mark", &MakeMark, &CreateMark, Creation::ByRect, false, PointFeed::Every, ReleaseDraw::Whole,
     nullptr, kCursorDefault, &kRectToolHandler},
};

// The mark's editor: the selected mark turns blue and counts up, one undo step.
class MarkEditor : public KindEditor {
public:
    MarkEditor() : KindEditor(kTypeMark) {}
    void Edit(FileNode& board) override
    {
        if (EditFirstSelected<PenNode_Mark>(board.GetCurrentPage(), kTypeMark, [](PenNode_Mark& m) {
                m.SetColor(kBlue);
                ++m.number;
            })) {
            board.SaveUndo();
            board.Redraw();
        }
    }
};

class PluggedKind : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Once per program: a second row for the number would stop it.
        static const bool registered = (RegisterKinds(kMarkRows), true);
        (void)registered;
    }
    QRgb At(const FileNode& board, int x, int y) { return board.GetBackBuffer().pixel(x, y); }
    const PenNode_Mark* FirstMark(const FileNode& board)
    {
        const PageNode* page = board.GetCurrentPage();
        return page && page->GetObjectCount() > 0 ? dynamic_cast<const PenNode_Mark*>(page->GetObject(0)) : nullptr;
    }

    QTemporaryDir temp;
};

TEST_F(PluggedKind, IsDraggedOutSavedReadDrawnEditedAndSavedAgain)
{
    const QString first = temp.filePath(QStringLiteral("first.tavdoc"));
    const QString second = temp.filePath(QStringLiteral("second.tavdoc"));
    {
        FileNode board;
        board.NewPage(0xFFFFFFFF);
        board.SetColor(kGreen);
        board.SetTool(kTypeMark);
        ToolInput input(board);
        input.Press({100, 100});
        input.Move({200, 160});
        input.Release({300, 220});
        ASSERT_NE(FirstMark(board), nullptr) << "the row's creator made the object";
        EXPECT_EQ(board.GetTool(), kToolSelect) << "the drag handler of its row ran";
        ASSERT_TRUE(board.SaveDocument(first));
    }

    FileNode board;
    ASSERT_EQ(board.OpenDocument(first), DocumentRead::Ok);
    const PenNode_Mark* read = FirstMark(board);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->number, 1);
    EXPECT_EQ(read->GetBounds(), QRect(100, 100, 200, 120));
    board.Redraw();
    EXPECT_EQ(At(board, 200, 160), kGreen);

    MarkEditor editor;
    board.SetKindEditor(kTypeMark, &editor);
    board.SelectAt(CRect(200, 160, 201, 161));
    const int64_t stepsBefore = board.GetUndoRing().GetPos();
    ASSERT_TRUE(board.EditSelectedKind(kTypeMark));
    EXPECT_EQ(board.GetUndoRing().GetPos(), stepsBefore + 1) << "the edit is one undo step";
    board.DeselectAll();
    board.Redraw();
    EXPECT_EQ(At(board, 200, 160), kBlue);
    ASSERT_TRUE(board.SaveDocument(second));
    board.SetKindEditor(kTypeMark, nullptr);

    FileNode again;
    ASSERT_EQ(again.OpenDocument(second), DocumentRead::Ok);
    ASSERT_NE(FirstMark(again), nullptr);
    EXPECT_EQ(FirstMark(again)->number, 2);
    EXPECT_EQ(FirstMark(again)->GetColor(), kBlue);
}

TEST_F(PluggedKind, ARequestGoesToTheEditorOfTheAskingKind)
{
    struct Answering : KindEditor {
        Answering() : KindEditor(kTypeMark) {}
        bool Answer(const KindRequest& r) override
        {
            asked = r.path;
            return true;
        }
        QString asked;
    } editor;
    FileNode board;
    board.Request(KindRequest{kTypeMark, QRect(), QStringLiteral("nobody")});
    board.SetKindEditor(kTypeMark, &editor);
    board.Request(KindRequest{kTypeMark, QRect(1, 2, 3, 4), QStringLiteral("film.mp4")});
    board.Request(KindRequest{kTypeText, QRect(), QStringLiteral("not for the mark")});
    EXPECT_EQ(editor.asked, QStringLiteral("film.mp4"));
    EXPECT_FALSE(board.EditSelectedKind(kTypeText)) << "a kind without an editor";
}

using PluggedKindDeathTest = PluggedKind;

TEST_F(PluggedKindDeathTest, AProgramWithoutTheMakerOfABuiltTypeStopsLoudly)
{
    // The program's kinds and the mark hold together.
    std::vector<int32_t> built(std::begin(kBuiltTypes), std::end(kBuiltTypes));
    built.push_back(kTypeMark);
    CheckKinds(built);
    // A built type this program registers no maker for (a kind whose library it does not
    // install) stops it at the check, naming the type, instead of reading documents that
    // hold one as damaged.
    built.push_back(41);
    EXPECT_DEATH(CheckKinds(built), "object type 41 is built but this program has no maker");
    // A row with a maker that the built types do not list stops it too.
    EXPECT_DEATH(CheckKinds(kBuiltTypes), "PenNode_Mark \\(type 40\\) has a maker but is not listed");
    // And a second row for a number.
    EXPECT_DEATH(RegisterKinds(kMarkRows), "number 40 has two rows");
}

} // namespace
