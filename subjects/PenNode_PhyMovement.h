#pragma once
// The motion game (type 15): a ball and a paddle in a rectangle, for motion lessons. A press
// on the "GO" button starts a game: the ball starts from the top, flies faster and faster and
// bounces off the left, right and top walls and off the paddle, which the player drags
// sideways; every bounce scores. GO again stops the game, and so does a missed ball.
//
// The game is played by its owner's run of the object (board/ObjectRuns.h): after 500 ms the
// ball moves every 30 ms on the interface thread; the run ends when the game stops, when the
// object leaves its page or is no longer selected, when the page is left and when the board
// closes. Whichever way a game stops, the ball, paddle and button go back to their places and
// the owner hears it (SetGameRunning 0), as it heard the start (1).
//
// Handles of its own, tried before the common ones: the edges (100 to 103), which resize it
// but never to 100 px or less and put its parts back in place; the ball (104, which moves
// nothing), the paddle (105, dragged sideways within the rectangle) and GO (106). Stored after
// the figure record: the ball, the paddle and the button, each as int32 x, y; the score and
// the speeds are not stored, a game read back is at rest.

#include "board/PenNode_FixFigure.h"

#include <QPoint>

// A game's timing: the first step this long after GO, then one every step.
inline constexpr int32_t kGameStartDelayMs = 500;
inline constexpr int32_t kGameStepMs = 30;

class PenNode_PhyMovement : public PenNode_FixFigure {
public:
    PenNode_PhyMovement();
    ~PenNode_PhyMovement() override;

    std::unique_ptr<PenNode> Clone() const override;
    bool IsEqual(const PenNode& other) const override;
    void Draw(QPainter& g) const override;
    void DrawOnDevice(QPainter& dc) const override;
    // The frame, the menu and (unlocked) the link and edge handles: it does not turn or scale
    // by handles of its own drawing.
    void DrawSelection(QPainter& dc) const override;
    int HitTest(int x, int y) const override;
    // GO (106) starts or stops the game.
    void BeginHandle(int code) override;
    void DragHandle(int x0, int y0, int x1, int y1) override;
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;
    void BuildPath(QPainterPath& path) const override;
    // Never smaller than 100 x 100; the parts put back in place.
    void SetRect(int left, int top, int right, int bottom) override;

    // The ball at the top in the middle, the paddle 74 px above the bottom, GO in the
    // bottom-right corner.
    void ResetPositions();
    // One step of ms milliseconds of a game: the ball moves, speeds up and bounces, and the
    // score counts. False when the game is over (the ball missed the paddle, or the game is
    // no longer selected): then the parts are back in place and the owner is told.
    bool Step(int32_t ms);
    // Whether its owner runs a game of it now.
    bool IsRunning() const;

    QPoint GetBall() const { return ball; }
    QPoint GetPaddle() const { return paddle; }
    QPoint GetGoButton() const { return go; }
    int32_t GetScore() const { return score; }
    float GetSpeedX() const { return vx; }
    float GetSpeedY() const { return vy; }
    void SetBall(QPoint p)
    {
        ball = p;
        MarkChanged();
    }
    void SetPaddle(QPoint p)
    {
        paddle = p;
        MarkChanged();
    }
    void SetSpeeds(float x, float y)
    {
        vx = x;
        vy = y;
    }
    // The area of a handle of its own (100 to 106), after the matrix; empty for another code.
    CRect HandleRect(int code) const;
    // The ball's box after the matrix, in whole pixels.
    QRect BallArea() const;

protected:
    PenNode_PhyMovement(const PenNode_PhyMovement& other);

private:
    void StartStop();
    // The game is over: parts back in place, the owner told.
    void EndGame();

    float vx = 200.0f; // px per second; the sign is the direction
    float vy = 600.0f; // downward positive
    QPoint ball;
    QPoint paddle;
    QPoint go;
    int32_t score = 0;
};
