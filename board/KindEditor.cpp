/*
 * Counts a page's selected objects of one type; by default an editor applies when that count is
 * above zero.
 */
#include "board/KindEditor.h"

int CountSelectedOfType(const PageNode& page, int32_t type)
{
    int n = 0;
    for (const auto& o : page.GetObjects())
        n += o->GetState() == kStateSelected && o->GetType() == type;
    return n;
}

bool KindEditor::AppliesTo(const PageNode& page) const
{
    return CountSelectedOfType(page, type) > 0;
}
