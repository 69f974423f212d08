#pragma once
// The editor of an object kind: the object-menu item that opens it on the selection, and the
// answers to what the kind's objects ask of the board beyond the common operations (a table's
// cell opened for typing, a media file shown). The layer that has the editor's dialogs
// registers it with the board (FileNode::SetKindEditor), so neither the board nor the board
// window gains a function per kind.

#include "board/PageNode.h"
#include "board/PenNode.h"

#include <cstdint>
#include <utility>

class FileNode;
struct KindRequest;

class KindEditor {
public:
    // menuItem: the object-menu item that opens the editor (0: none); menuText: its text id.
    explicit KindEditor(int32_t type, int32_t menuItem = 0, int32_t menuText = 0)
        : type(type), menuItem(menuItem), menuText(menuText)
    {
    }
    virtual ~KindEditor() = default;

    int32_t Type() const { return type; }
    int32_t MenuItem() const { return menuItem; }
    int32_t MenuText() const { return menuText; }
    // Whether the menu item shows for the page's selection: any selected object of the kind.
    virtual bool AppliesTo(const PageNode& page) const;
    // Whether the item shows ticked.
    virtual bool IsTicked(const PageNode& page) const { return false; }
    // The item was chosen: the editor works on the board's selection.
    virtual void Edit(FileNode& board) {}
    // An object of the kind asks for work of its own; true when the editor did it.
    virtual bool Answer(const KindRequest& request) { return false; }

private:
    int32_t type;
    int32_t menuItem;
    int32_t menuText;
};

// The number of the page's selected objects of the type.
int CountSelectedOfType(const PageNode& page, int32_t type);

// The first selected object of the page of that type that offers the operations, for reading;
// -1 and null when there is none.
template <class Operations>
std::pair<int, const Operations*> FirstSelected(const PageNode* page, int32_t type)
{
    if (page)
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            const PenNode* o = page->GetObject(i);
            if (o->GetState() == kStateSelected && o->GetType() == type)
                if (const auto* ops = dynamic_cast<const Operations*>(o))
                    return {i, ops};
        }
    return {-1, nullptr};
}

// The same object, the page's own to change (an undo snapshot that shares it keeps its copy);
// the change is made and the object marked edited. False when there is none.
template <class Operations, class Change>
bool EditFirstSelected(PageNode* page, int32_t type, Change change)
{
    const int index = FirstSelected<Operations>(page, type).first;
    if (index < 0)
        return false;
    PenNode* object = page->EditObject(index);
    change(dynamic_cast<Operations&>(*object));
    object->MarkChanged();
    return true;
}
