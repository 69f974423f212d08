/*
 * Plays a ball and paddle game inside a rectangle that can be resized. Pressing GO reaches
 * StartStop, which resets the score and speeds and gives the owner two callbacks: one advances the
 * ball through Step and reports the area to repaint, the other puts the parts back when the run is
 * stopped. The paddle is dragged between steps, and Step tests the ball against wherever it then
 * stands. The parts are kept in board coordinates before the matrix, and ResetPositions derives
 * them from the bounds, so a resize also puts them back.
 */
#include "subjects/PenNode_PhyMovement.h"

#include "board/Geometry.h"
#include "board/IPenEventHandler.h"
#include "board/ObjectRuns.h"
#include "board/SelectionMarks.h"
#include "board/TypeTable.h"
#include "platform/SkinDraw.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kInset = 5;
constexpr int kSmallestSide = 100;
constexpr int kEdgeHandleSide = 20;
// The parts, in board pixels before the matrix.
constexpr int kBallRadius = 16;
constexpr int kPaddleWidth = 64;
constexpr int kPaddleHeight = 20;
// Taller than the drawn paddle, so a press up to 6 px above or below it still takes hold.
constexpr int kPaddleHandleHeight = 32;
constexpr int kButtonSide = 32;
constexpr int kBallTop = 32;       // the ball's centre below the top edge at the start
constexpr int kPaddleBottom = 74;  // the paddle's centre above the bottom edge
constexpr int kButtonCorner = 32;  // GO's centre in from the bottom-right corner
// A new game's speeds (px per second) and how much they grow (px per second, per second).
constexpr float kStartSpeedX = 200.0f;
constexpr float kStartSpeedY = 600.0f;
constexpr float kSpeedUpX = 10.0f;
constexpr float kSpeedUpY = 5.0f;
constexpr float kPull = 5.0f; // px per second squared, in both directions
constexpr int32_t kWallScore = 100;
constexpr int32_t kPaddleScore = 200;

int Held(int64_t v)
{
    return int(HeldOnBoard(double(v)));
}

// Converting NaN, infinity or a number out of range to an integer is undefined in C++, so the
// first two become 0 and large values are clamped. The fraction is dropped towards zero: 3.9 gives
// 3.
int64_t Trunc(float v)
{
    return std::isfinite(v) ? int64_t(std::clamp(double(v), -1.0e12, 1.0e12)) : 0;
}

// A paddle of 64 by 20 centred at (100, 50) gives left 68, top 40, right 132 and bottom 60.
CRect Box(QPoint centre, int width, int height)
{
    return CRect(centre.x() - width / 2, centre.y() - height / 2, centre.x() + width / 2, centre.y() + height / 2);
}

} // namespace

PenNode_PhyMovement::PenNode_PhyMovement()
{
    type = kTypePhyMovement;
    width = 1.0f;
}

PenNode_PhyMovement::PenNode_PhyMovement(const PenNode_PhyMovement& other) = default;

PenNode_PhyMovement::~PenNode_PhyMovement() = default;

std::unique_ptr<PenNode> PenNode_PhyMovement::Clone() const
{
    // A game's own copy (an edit of a shared object) plays on with the same speeds.
    return std::unique_ptr<PenNode>(new PenNode_PhyMovement(*this));
}

// The score and speeds count here although Save leaves them out, so a game in play can differ from
// the same game read back.
bool PenNode_PhyMovement::IsEqual(const PenNode& other) const
{
    const auto* game = dynamic_cast<const PenNode_PhyMovement*>(&other);
    return game && PenNode::IsEqual(other) && kind == game->kind && bounds == game->bounds && ball == game->ball
        && paddle == game->paddle && go == game->go && score == game->score && vx == game->vx && vy == game->vy
        && GetFillColor() == game->GetFillColor();
}

// ---- the parts ----

void PenNode_PhyMovement::ResetPositions()
{
    // Bounds of 400 by 300 at (0, 0) put the ball at (200, 32), the paddle at (200, 226) and GO at
    // (368, 268). The score is left alone, so the result of a finished game stays on view.
    const int64_t X = bounds.x(), Y = bounds.y(), right = X + bounds.width(), bottom = Y + bounds.height();
    ball = QPoint(Held((X + right) / 2), Held(Y + kBallTop));
    paddle = QPoint(Held((X + right) / 2), Held(bottom - kPaddleBottom));
    go = QPoint(Held(right - kButtonCorner), Held(bottom - kButtonCorner));
    MarkChanged();
}

void PenNode_PhyMovement::SetRect(int left, int top, int right, int bottom)
{
    // A side that is too short grows to the right or downwards: left 50 and right 90 give a width
    // of 100 from 50.
    bounds = QRect(left, top, Held(std::max<int64_t>(int64_t(right) - left, kSmallestSide)),
                   Held(std::max<int64_t>(int64_t(bottom) - top, kSmallestSide)));
    ResetPositions();
}

void PenNode_PhyMovement::BuildPath(QPainterPath& path) const
{
    path = QPainterPath();
    // Bounds with no room inside the inset give an empty path.
    if (bounds.width() < 2 * kInset || bounds.height() < 2 * kInset)
        return;
    const int L = bounds.x() + kInset, T = bounds.y() + kInset;
    const int R = Held(int64_t(bounds.x()) + bounds.width() - kInset), B = Held(int64_t(bounds.y()) + bounds.height() - kInset);
    path.addRect(QRectF(L, T, double(R) - L, double(B) - T));
    path.addEllipse(QRectF(ball.x() - kBallRadius, ball.y() - kBallRadius, 2 * kBallRadius, 2 * kBallRadius));
    path.addRect(Box(paddle, kPaddleWidth, kPaddleHeight).ToQRect());
    const CRect button = Box(go, kButtonSide, kButtonSide);
    path.addRect(button.ToQRect());
    AddTextToPathInRect(path, QStringLiteral("GO"), 11, button, true);
    AddTextToPathInRect(path, QStringLiteral("Score : %1").arg(score), 10, CRect(R - 80, T + 5, R, T + 30), true);
}

// ---- drawing ----

void PenNode_PhyMovement::Draw(QPainter& g) const
{
    StrokeOutline(g);
}

void PenNode_PhyMovement::DrawOnDevice(QPainter& dc) const
{
    if (state == kStateHidden)
        return;
    // The selection goes first, so that the figure's lines lie on top of it.
    if (state == kStateSelected)
        DrawSelection(dc);
    Draw(dc);
}

void PenNode_PhyMovement::DrawSelection(QPainter& dc) const
{
    dc.setRenderHint(QPainter::Antialiasing, true);
    DrawSelectionFrame(dc);
    DrawMenuHandle(dc, kEdgeHandleSide);
    if (locked)
        return;
    DrawLinkHandle(dc, kEdgeHandleSide);
    // Relies on the edge codes being consecutive; HitTest counts on the same for the codes from
    // the left edge up to GO.
    for (int code = kHandleLeftEdge; code <= kHandleBottomEdge; ++code)
        DrawHandleCircle(dc, HandleRect(code));
}

// ---- handles ----

CRect PenNode_PhyMovement::HandleRect(int code) const
{
    // Averages two corners after the matrix, so the handle stays on its edge when the figure is
    // turned. The pairs used below imply that corners 0 to 3 run from the top left clockwise.
    const auto middle = [this](int a, int b) {
        return HeldOnBoard((GetTransformedBoundsPoint(a) + GetTransformedBoundsPoint(b)) / 2);
    };
    const auto on = [this](QPoint p) { return HeldOnBoard(matrix->map(QPointF(p))); };
    switch (code) {
    case kHandleLeftEdge: return HandleSquare(middle(0, 3), kEdgeHandleSide);
    case kHandleTopEdge: return HandleSquare(middle(0, 1), kEdgeHandleSide);
    case kHandleRightEdge: return HandleSquare(middle(1, 2), kEdgeHandleSide);
    case kHandleBottomEdge: return HandleSquare(middle(3, 2), kEdgeHandleSide);
    case kHandleBall: return HandleSquare(on(ball), kButtonSide);
    case kHandlePaddle: return Box(on(paddle), kPaddleWidth, kPaddleHandleHeight);
    case kHandleGo: return HandleSquare(on(go), kButtonSide);
    default: return CRect();
    }
}

QRect PenNode_PhyMovement::BallArea() const
{
    const QRectF box(ball.x() - kBallRadius, ball.y() - kBallRadius, 2 * kBallRadius, 2 * kBallRadius);
    // Leaves room for the pen and for smoothed edges: a width of 1 gives 3 px. The cap keeps a
    // huge width from overflowing the int.
    const int margin = int(std::min(width, 1000.0f)) + 2;
    return matrix->mapRect(box).toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

int PenNode_PhyMovement::HitTest(int x, int y) const
{
    if (state == kStateHidden)
        return kHandleNone;
    // The first match wins, so an edge handle goes before the ball, the paddle and GO where they
    // overlap.
    for (int code = kHandleLeftEdge; code <= kHandleGo; ++code)
        if (HandleRect(code).PtInRect(x, y))
            return code;
    return PenNode_FixFigure::HitTest(x, y);
}

void PenNode_PhyMovement::BeginHandle(int code)
{
    if (code == kHandleGo)
        StartStop();
    PenNode_FixFigure::BeginHandle(code);
}

void PenNode_PhyMovement::DragHandle(int x0, int y0, int x1, int y1)
{
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    const int64_t X = bounds.x(), Y = bounds.y(), W = bounds.width(), H = bounds.height();
    const int64_t right = X + W, bottom = Y + H;
    // A move that would bring a side to 100 px or less is refused, not cut short.
    const auto resize = [&](int64_t newX, int64_t newY, int64_t newW, int64_t newH) {
        // The parts are placed from the new bounds, so resizing during a game sends the ball back
        // to its start.
        bounds = QRect(Held(newX), Held(newY), Held(newW), Held(newH));
        ResetPositions();
    };
    switch (mode) {
    case kHandleLeftEdge:
        // The right edge stays put because the width loses what x gains. With x 0 and width 150, a
        // move of 49 leaves 101 and is made, while one of 50 is refused.
        if (X + dx < right - kSmallestSide)
            resize(X + dx, Y, W - dx, H);
        break;
    case kHandleTopEdge:
        if (Y + dy < bottom - kSmallestSide)
            resize(X, Y + dy, W, H - dy);
        break;
    case kHandleRightEdge:
        if (W + dx > kSmallestSide)
            resize(X, Y, W + dx, H);
        break;
    case kHandleBottomEdge:
        if (H + dy > kSmallestSide)
            resize(X, Y, W, H + dy);
        break;
    case kHandlePaddle:
        // Sideways only, and only within the rectangle.
        if (const int64_t x = paddle.x() + dx; X < x && x < right)
            SetPaddle(QPoint(int(x), paddle.y()));
        break;
    default:
        break;
    }
    PenNode_FixFigure::DragHandle(x0, y0, x1, y1);
}

// ---- the game ----

bool PenNode_PhyMovement::IsRunning() const
{
    return owner && owner->IsObjectRunning(*this);
}

void PenNode_PhyMovement::StartStop()
{
    if (!owner)
        return;
    if (owner->IsObjectRunning(*this)) {
        // Its run's end puts the parts back and tells the owner.
        owner->StopObjectRun(*this);
        return;
    }
    // The ball is not moved here: play begins from wherever it stands.
    score = 0;
    vx = kStartSpeedX;
    vy = kStartSpeedY;
    MarkChanged();
    ObjectRun run;
    run.firstWait = kGameStartDelayMs + kGameStepMs;
    // The callbacks hold the owner and not this object, because an edit may have put a copy in its
    // place; they work on the object they are handed. The owner must outlive the run.
    IPenEventHandler* told = owner;
    run.step = [told](PenNode& object, QRect& changed) -> int32_t {
        auto* game = dynamic_cast<PenNode_PhyMovement*>(&object);
        if (!game) {
            told->SetGameRunning(0);
            return -1;
        }
        // Taken before the step, since the old place has to be repainted along with the new one.
        const QRect before = game->BallArea();
        const bool playing = game->Step(kGameStepMs);
        // A fast ball may fly past the frame before it bounces back.
        changed = before | game->BallArea();
        // When Step returns false it has already put the parts back and told the owner.
        return playing ? kGameStepMs : -1;
    };
    run.stopped = [told](PenNode* object) {
        // The cast of a null pointer gives null, so an object that is gone is skipped and the
        // owner is still told.
        if (auto* game = dynamic_cast<PenNode_PhyMovement*>(object))
            game->ResetPositions();
        told->SetGameRunning(0);
    };
    // The owner is marked as running a game just when it accepts the run.
    if (owner->RunObject(*this, run))
        owner->SetGameRunning(1);
}

void PenNode_PhyMovement::EndGame()
{
    ResetPositions();
    if (owner)
        owner->SetGameRunning(0);
}

bool PenNode_PhyMovement::Step(int32_t ms)
{
    // A game put aside (another object chosen, a click beside it) is over, the ball back in
    // its place rather than a step on from there.
    if (state != kStateSelected) {
        EndGame();
        return false;
    }
    // A step of 20 ms at the starting speeds gives dx = 4.001 and dy = 12.001, which move the ball
    // by 4 and 12 whole pixels.
    const float t = float(ms) / 1000.0f;
    // Moved with the speeds before this step; then both grow, keeping their direction.
    const float dx = vx * t + t * t * kPull / 2.0f;
    const float dy = vy * t + t * t * kPull / 2.0f;
    // Growth follows the sign, so a ball going left gets faster to the left: after 20 ms, 200
    // becomes 200.2 and -200 becomes -200.2.
    vx = vx > 0 ? vx + kSpeedUpX * t : vx - kSpeedUpX * t;
    vy = vy > 0 ? vy + kSpeedUpY * t : vy - kSpeedUpY * t;
    ball = QPoint(Held(ball.x() + Trunc(dx)), Held(ball.y() + Trunc(dy)));
    MarkChanged();

    const int64_t X = bounds.x(), Y = bounds.y(), right = X + bounds.width();
    const auto add = [this](int32_t points) {
        // Added in 64 bits and capped, so the score stops at the largest int32 instead of wrapping
        // to a negative number.
        score = int32_t(std::min<int64_t>(int64_t(score) + points, std::numeric_limits<int32_t>::max()));
    };
    // The first rule that holds: walls right, left and top, then the paddle, then a miss.
    if (ball.x() + kBallRadius > right) {
        // Sets the direction instead of flipping it. The ball is not moved back inside, so on the
        // next step it may still be past the wall, and a flip would then send it outwards again.
        vx = -std::fabs(vx);
        add(kWallScore);
    } else if (ball.x() - kBallRadius < X) {
        vx = std::fabs(vx);
        add(kWallScore);
    } else if (ball.y() - kBallTop < Y) {
        vy = std::fabs(vy);
        add(kWallScore);
    } else if (ball.y() + kBallTop > paddle.y() && paddle.x() - kPaddleWidth / 2 < ball.x()
               && ball.x() < paddle.x() + kPaddleWidth / 2) {
        vy = -std::fabs(vy);
        // Holds again on the next step if the ball is still within reach, and then scores again.
        add(kPaddleScore);
    } else if (ball.y() > paddle.y()) {
        // Outside the paddle's width, the game goes on until the ball's centre is below the
        // paddle's.
        EndGame();
        return false;
    }
    return true;
}

// ---- record ----

void PenNode_PhyMovement::Save(DataStream& s) const
{
    PenNode_FixFigure::Save(s);
    // Load reads the points in this same order. The score and speeds are not written.
    s.WritePoint(ball).WritePoint(paddle).WritePoint(go);
}

bool PenNode_PhyMovement::Load(DataStream& s)
{
    if (!PenNode_FixFigure::Load(s))
        return false;
    s.ReadPoint(ball).ReadPoint(paddle).ReadPoint(go);
    // A game read back keeps its ball and paddle where they were, with no score and the starting
    // speeds.
    score = 0;
    vx = kStartSpeedX;
    vy = kStartSpeedY;
    return !s.Failed();
}
