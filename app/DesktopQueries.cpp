#include "app/DesktopQueries.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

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

bool ClickThroughMayEnd(std::optional<Qt::MouseButtons> buttons)
{
    return !buttons || !(*buttons & (Qt::LeftButton | Qt::RightButton));
}
