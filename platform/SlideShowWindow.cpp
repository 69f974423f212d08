/*
 * Finds a slide show among the windows of the X display and sends it key presses through the XTEST
 * extension. FindSlideShowWindow walks the window tree from the root and judges each window by its
 * WM_CLASS and, for the office suite, its size. SendKeystrokeToWindow raises the window, asks for
 * the focus, confirms it and only then fakes the keys, because XTEST input goes to whatever holds
 * the focus and names no target. Each query waits for its reply, and a missing reply counts as no
 * match.
 */
#include "platform/SlideShowWindow.h"

#include "platform/X11Desktop.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they must go through free
// and not delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

const xcb_screen_t* Screen(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data;
}

// WM_CLASS: the instance and the class, each ended by a zero byte.
QByteArray WindowClass(xcb_connection_t* c, xcb_window_t w)
{
    // The length is counted in 4-byte units, so up to 1024 bytes are read.
    Reply<xcb_get_property_reply_t> p(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!p || xcb_get_property_value_length(p.get()) <= 0)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(p.get())), xcb_get_property_value_length(p.get()));
}

bool CoversScreen(xcb_connection_t* c, xcb_window_t w, const xcb_screen_t* screen)
{
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    // Size alone is compared, not position, and the window must be mapped together with all its
    // ancestors to be viewable.
    return g && a && a->map_state == XCB_MAP_STATE_VIEWABLE && g->width >= screen->width_in_pixels &&
           g->height >= screen->height_in_pixels;
}

bool IsSlideShow(xcb_connection_t* c, xcb_window_t w, const xcb_screen_t* screen)
{
    const QList<QByteArray> names = WindowClass(c, w).split('\0');
    for (const QByteArray& name : names) {
        if (name == "screenClass")
            return true;
    }
    // Ordinary windows of the suite carry these names as well, so here the window must also cover
    // the screen. The size queries are made only after a name matches.
    for (const QByteArray& name : names) {
        const QByteArray lower = name.toLower();
        if ((lower.contains("impress") || lower == "soffice" || lower == "libreoffice") && CoversScreen(c, w, screen))
            return true;
    }
    return false;
}

// Top-level windows and, under a window manager, the clients inside its frames.
xcb_window_t Search(xcb_connection_t* c, xcb_window_t parent, const xcb_screen_t* screen, int depth)
{
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // The server lists children from bottom to top, so the walk runs backwards.
    for (int i = count - 1; i >= 0; --i) { // topmost first
        if (IsSlideShow(c, children[i], screen))
            return children[i];
        if (depth > 0) {
            if (const xcb_window_t found = Search(c, children[i], screen, depth - 1))
                return found;
        }
    }
    return 0;
}

xcb_keycode_t KeycodeOf(xcb_connection_t* c, uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    // X key codes lie between 8 and 255, so the count is at most 248 and fits the 8-bit field.
    Reply<xcb_get_keyboard_mapping_reply_t> map(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    for (int k = 0; k < count; ++k) {
        for (int j = 0; j < perCode; ++j) {
            // The column is ignored: a symbol found in a shifted column gives the bare key, and no
            // Shift is pressed for it.
            if (syms[k * perCode + j] == keysym)
                return xcb_keycode_t(first + k);
        }
    }
    return 0;
}

bool HasFocus(xcb_connection_t* c, xcb_window_t window)
{
    Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus)
        return false;
    // The focus may sit on the window itself or on one of its children.
    for (xcb_window_t w = focus->focus; w != XCB_WINDOW_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT;) {
        if (w == window)
            return true;
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        // Reaching a child of the root without a match means the focus is in another window's
        // tree.
        if (!tree || tree->parent == tree->root)
            return false;
        w = tree->parent;
    }
    return false;
}

void Key(xcb_connection_t* c, xcb_keycode_t code, bool down)
{
    xcb_test_fake_input(c, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

} // namespace

uint32_t FindSlideShowWindow()
{
    auto* c = static_cast<xcb_connection_t*>(DisplayConnection());
    if (!c)
        return 0;
    const xcb_screen_t* screen = Screen(c);
    // Depth 2 covers three levels: the root's children, their children and one level below those.
    return screen ? Search(c, screen->root, screen, 2) : 0;
}

bool SendKeystrokeToWindow(uint32_t window, uint32_t keysym, bool ctrl)
{
    auto* c = static_cast<xcb_connection_t*>(DisplayConnection());
    if (!c || !window)
        return false;
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    // The server handles requests in order, so this reply arrives after the focus request was
    // processed. Its content is not used.
    Reply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!HasFocus(c, window))
        return false;
    // Both codes are looked up before anything is pressed, so an unmapped key cannot leave Ctrl
    // held down.
    const xcb_keycode_t key = KeycodeOf(c, keysym);
    const xcb_keycode_t control = ctrl ? KeycodeOf(c, 0xffe3) : 0; // Control_L
    if (!key || (ctrl && !control))
        return false;
    if (ctrl)
        Key(c, control, true);
    Key(c, key, true);
    Key(c, key, false);
    if (ctrl)
        Key(c, control, false);
    // The fake events may still sit in xcb's output buffer, and no later reply here would push
    // them out.
    xcb_flush(c);
    return true;
}
