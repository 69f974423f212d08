/*
 * Passes press, move and release on to the board's motion-path calls; the handler keeps no state,
 * so one const instance serves.
 */
#include "board/MotionPathToolHandler.h"


const MotionPathToolHandler kMotionPathToolHandler;

void MotionPathToolHandler::Press(ToolContext& c, QPoint p) const
{
    c.board.MotionPathDown(p.x(), p.y());
}

void MotionPathToolHandler::Move(ToolContext& c, QPoint p) const
{
    c.board.MotionPathMove(p.x(), p.y());
}

void MotionPathToolHandler::Release(ToolContext& c, QPoint p) const
{
    c.board.MotionPathUp(p.x(), p.y());
}
