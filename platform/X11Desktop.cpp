#include "platform/X11Desktop.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : 0;
}

} // namespace

void* DisplayConnection()
{
    return Connection();
}

std::optional<Qt::MouseButtons> GlobalMouseButtons()
{
    xcb_connection_t* c = Connection();
    if (!c)
        return std::nullopt;
    const xcb_window_t root = RootWindow(c);
    if (!root)
        return std::nullopt;
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    if (!reply)
        return std::nullopt;
    Qt::MouseButtons buttons;
    buttons.setFlag(Qt::LeftButton, reply->mask & XCB_BUTTON_MASK_1);
    buttons.setFlag(Qt::MiddleButton, reply->mask & XCB_BUTTON_MASK_2);
    buttons.setFlag(Qt::RightButton, reply->mask & XCB_BUTTON_MASK_3);
    std::free(reply);
    return buttons;
}

bool HasCompositor()
{
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    static constexpr char kName[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

void SyncWithDisplay()
{
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    xcb_flush(c);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

std::optional<bool> PointerIsOver(unsigned long window)
{
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return std::nullopt;
    const xcb_window_t root = RootWindow(c);
    // The window's child of the root: a window manager puts its frame there.
    xcb_window_t top = xcb_window_t(window);
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!tree)
            return std::nullopt;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        top = parent;
    }
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    if (!pointer)
        return std::nullopt;
    const bool over = pointer->child == top;
    std::free(pointer);
    return over;
}

bool ReplayLeftClick()
{
    xcb_connection_t* c = Connection();
    if (!c)
        return false;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (!xtest || !xtest->present)
        return false;
    // Requests on one connection are handled in order: the board's new input shape is in
    // place before these buttons are.
    constexpr uint8_t kLeftButton = 1;
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, kLeftButton, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, kLeftButton, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
    return true;
}
