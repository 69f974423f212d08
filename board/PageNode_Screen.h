#pragma once
// A picture page whose picture is a capture of the desktop, taken through the page's owner.

#include "board/PageNode_Image.h"

class PageNode_Screen : public PageNode_Image {
public:
    PageNode_Screen();

    // Command 2 with no argument replaces the picture by a new capture (none without an
    // owner or when the owner has none to give).
    void Command(int id, const QStringList& args) override;
    std::unique_ptr<PageNode> Clone() const override;

protected:
    PageNode_Screen(const PageNode_Screen& other) = default;
};
