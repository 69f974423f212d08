#include "platform/X11Desktop.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>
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

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The window's property as bytes (at most 64 KiB); empty when it has none.
QByteArray WindowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 16384), nullptr);
    if (!reply)
        return {};
    const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return bytes;
}

QString WindowTitle(xcb_connection_t* c, xcb_window_t window)
{
    const QByteArray utf8 = WindowProperty(c, window, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
    if (!utf8.isEmpty())
        return QString::fromUtf8(utf8);
    return QString::fromLatin1(WindowProperty(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t window)
{
    std::vector<xcb_window_t> out;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return out;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    out.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return out;
}

void SendRootMessage(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                     std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    for (uint32_t v : data)
        event.data.data32[i++] = v;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

unsigned long FindTopLevelWindow(const QString& title)
{
    xcb_connection_t* c = Connection();
    if (!c || title.isEmpty())
        return 0;
    const xcb_window_t root = RootWindow(c);
    const QByteArray list = WindowProperty(c, root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    std::vector<xcb_window_t> candidates;
    if (!list.isEmpty()) {
        const auto* ids = reinterpret_cast<const xcb_window_t*>(list.constData());
        candidates.assign(ids, ids + list.size() / sizeof(xcb_window_t));
    } else {
        // No window manager lists its clients: the root's children and, for frames, theirs.
        for (xcb_window_t top : Children(c, root)) {
            candidates.push_back(top);
            for (xcb_window_t inner : Children(c, top))
                candidates.push_back(inner);
        }
    }
    for (xcb_window_t window : candidates)
        if (WindowTitle(c, window) == title)
            return window;
    return 0;
}

void BringWindowToFront(unsigned long window)
{
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return;
    const xcb_window_t root = RootWindow(c);
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE"), above = Atom(c, "_NET_WM_STATE_ABOVE");
    constexpr uint32_t kAdd = 1, kFromApplication = 1;
    SendRootMessage(c, root, xcb_window_t(window), state, {kAdd, above, 0, kFromApplication, 0});
    SendRootMessage(c, root, xcb_window_t(window), Atom(c, "_NET_ACTIVE_WINDOW"), {kFromApplication, XCB_CURRENT_TIME, 0});
    const uint32_t stackAbove = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, xcb_window_t(window), XCB_CONFIG_WINDOW_STACK_MODE, &stackAbove);
    xcb_flush(c);
}
