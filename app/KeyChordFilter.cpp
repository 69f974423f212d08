#include "app/KeyChordFilter.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// The digit under each shifted symbol of the common layout.
int DigitOfSymbol(int key)
{
    switch (key) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

// X11 key codes of the digit row, 1 to 0, for layouts whose shifted digits are other symbols.
int DigitOfScanCode(quint32 code)
{
    return code >= 10 && code <= 19 ? (code == 19 ? '0' : int('1' + code - 10)) : 0;
}

} // namespace

int VirtualKeyOf(const QKeyEvent& e)
{
    const int key = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65-90, as the virtual keys
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : key;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Underscore: return 189;
    default: break;
    }
    if (const int digit = DigitOfSymbol(key))
        return digit;
    return DigitOfScanCode(e.nativeScanCode());
}

KeyChordFilter::KeyChordFilter(QWidget* board, std::function<bool(const KeyDown&)> sink)
    : board(board), sink(std::move(sink))
{
}

bool KeyChordFilter::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(e);
        const int vk = VirtualKeyOf(*key);
        if (vk)
            held.insert(vk);
        // A key travels from the focus widget up its parents, through the filter each time: it
        // acts when it reaches the board itself (a child that took the key keeps it).
        if (!vk || !board || watched != static_cast<QObject*>(board))
            return false;
        KeyDown down;
        down.vk = vk;
        down.shift = key->modifiers() & Qt::ShiftModifier;
        down.ctrl = key->modifiers() & Qt::ControlModifier;
        return sink && sink(down);
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(e);
        if (!key->isAutoRepeat())
            held.erase(VirtualKeyOf(*key));
        return false;
    }
    case QEvent::ApplicationDeactivate:
        // Keys let go while another program had the keyboard never report their release.
        held.clear();
        return false;
    default:
        return false;
    }
}
