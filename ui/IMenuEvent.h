#pragma once
// What a drawn menu tells its owner: its look changed (repaint), or an item was chosen, or an
// item with a sub-menu was pressed or hovered and the owner should fill and show that
// sub-menu. The board implements it for its object menu and for the main menu.

class IMenuEvent {
public:
    virtual ~IMenuEvent() = default;
    virtual void Redraw() = 0;
    virtual void OnMenuItem(int menuId, int itemId) = 0;
};
