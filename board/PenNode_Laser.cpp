#include "board/PenNode_Laser.h"

#include "board/TypeTable.h"

#include <cstdlib>

PenNode_Laser::PenNode_Laser()
{
    type = kTypeLaser;
}

std::unique_ptr<PenNode> PenNode_Laser::Clone() const
{
    return std::unique_ptr<PenNode>(new PenNode_Laser(*this));
}

void PenNode_Laser::RandomizeColor()
{
    // one draw per statement: the order of the draws is the order of the components
    const uint32_t a = uint32_t(std::rand() % 255);
    const uint32_t r = uint32_t(std::rand() % 255);
    const uint32_t g = uint32_t(std::rand() % 255);
    const uint32_t b = uint32_t(std::rand() % 255);
    SetColor((a << 24) | (r << 16) | (g << 8) | b);
}
