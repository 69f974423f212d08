/*
 * Sets the page's kind and its almost transparent white background, and clones the page.
 */
#include "board/PageNode_Transparent.h"

PageNode_Transparent::PageNode_Transparent()
{
    kind = kPageTransparent;
    background = 0x01FFFFFF;
}

std::unique_ptr<PageNode> PageNode_Transparent::Clone() const
{
    return std::unique_ptr<PageNode>(new PageNode_Transparent(*this));
}
