/*
 * Fills the inherited picture from the owner's screen capture, so drawing and saving stay with the
 * base class.
 */
#include "board/PageNode_Screen.h"

#include "board/IPageEventHandler.h"

PageNode_Screen::PageNode_Screen()
{
    kind = kPageScreen;
}

std::unique_ptr<PageNode> PageNode_Screen::Clone() const
{
    return std::unique_ptr<PageNode>(new PageNode_Screen(*this));
}

void PageNode_Screen::Command(int id, const QStringList& args)
{
    if (id != kPageCommandCaptureScreen || !args.isEmpty())
        return;
    picture = owner ? owner->CaptureScreen() : nullptr;
    MarkChanged();
    // DrawBackground tests only the pointer, so an empty capture must not stay.
    if (picture && picture->isNull())
        picture.reset();
}
