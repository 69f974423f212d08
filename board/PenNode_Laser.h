#pragma once
// The laser pointer (type 31): a pen stroke that the board makes flash by giving it a new
// random colour on every step of its laser timer.

#include "board/PenNode_Curve.h"

class PenNode_Laser : public PenNode_Curve {
public:
    PenNode_Laser();
    std::unique_ptr<PenNode> Clone() const override;

    // A new colour from four draws of rand() % 255, in the order alpha, red, green, blue.
    void RandomizeColor();

protected:
    PenNode_Laser(const PenNode_Laser& other) = default;
};
