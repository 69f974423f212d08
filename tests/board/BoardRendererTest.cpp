// The renderer alone, drawing a page of its own source into a window without a screen.
#include "board/BoardRenderer.h"

#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;

// A white page of 400 x 300, a counter text, and a green square the window draws over all.
class Source : public IRenderSource {
public:
    // The background is set outright so that the pixel checks can compare with an exact white,
    // whatever a plain page starts with.
    Source() : page(CreatePageNode(kPagePlain)) { page->SetBackground(kWhite); }
    PageNode* RenderedPage() const override { return page.get(); }
    QSize RenderedSize() override { return QSize(400, 300); }
    QString CounterText() const override { return QStringLiteral("1  /  1"); }
    void DrawWindowOverlays(QPainter& g) override
    {
        // Counts the calls, so a test can tell that one redraw draws the overlays once.
        ++overlays;
        g.fillRect(QRect(0, 0, 10, 10), QColor::fromRgba(kGreen));
    }
    std::unique_ptr<PageNode> page;
    int overlays = 0;
};

// A straight stroke 6 pixels wide. The tests probe pixels on its middle line, well inside the
// edges, where the colour is the pure blue and can be compared exactly.
std::unique_ptr<PenNode> Line(QPoint a, QPoint b)
{
    auto node = std::make_unique<PenNode>();
    node->SetColor(kBlue);
    node->SetWidth(6.0f);
    node->AddPoint(a.x(), a.y(), uint8_t(1), 0);
    node->AddPoint(b.x(), b.y(), uint8_t(1), 0);
    return node;
}

} // namespace

// One probe each for the object at (200, 150), the bare page 100 pixels below it, and the window's
// square, which covers 0 to 9 in both directions.
TEST(BoardRenderer, RedrawShowsThePageItsObjectsAndTheWindowsOverlays)
{
    Source source;
    source.page->AddObject(Line({100, 150}, {300, 150}));
    FakeBoardWindow window(400, 300);
    BoardRenderer renderer(source);
    renderer.SetWindow(&window);
    renderer.Redraw();
    EXPECT_EQ(renderer.GetBackBuffer().size(), QSize(400, 300));
    EXPECT_TRUE(window.RepaintedWhole());
    EXPECT_EQ(window.image.pixel(200, 150), kBlue);
    EXPECT_EQ(window.image.pixel(200, 250), kWhite);
    EXPECT_EQ(window.image.pixel(5, 5), kGreen);
    EXPECT_EQ(source.overlays, 1);
}

TEST(BoardRenderer, RedrawOfAPartChangesOnlyThatPart)
{
    Source source;
    FakeBoardWindow window(400, 300);
    BoardRenderer renderer(source);
    renderer.SetWindow(&window);
    // The full redraw first puts the white page into the window. Clearing the log then makes
    // RepaintedWhole speak for the partial redraw alone.
    renderer.Redraw();
    window.ClearLog();
    source.page->AddObject(Line({20, 200}, {380, 200}));
    // The part covers x 0 to 99 and y 180 to 219. The new line crosses its right edge, so (50,
    // 200) turns blue while (300, 200), also on the line, keeps the old white.
    renderer.RedrawRect(QRect(0, 180, 100, 40));
    EXPECT_FALSE(window.RepaintedWhole());
    EXPECT_EQ(window.image.pixel(50, 200), kBlue);
    EXPECT_EQ(window.image.pixel(300, 200), kWhite); // outside the part: as it was
}

TEST(BoardRenderer, WithoutAWindowItStillRendersTheBackBuffer)
{
    Source source;
    source.page->AddObject(Line({100, 150}, {300, 150}));
    // No SetWindow call: the size and the page come from the source, so the back buffer can be
    // filled without a window.
    BoardRenderer renderer(source);
    renderer.Redraw();
    ASSERT_FALSE(renderer.GetBackBuffer().isNull());
    EXPECT_EQ(renderer.GetBackBuffer().pixel(200, 150), kBlue);
}
