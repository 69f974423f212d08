#pragma once
// The keys held down, as the board's shortcut table counts them: virtual-key codes (letters
// 65-90, digits 48-57, Enter 13, Escape 27, arrows 37-40, Delete 46, numeric + 107 and - 109,
// =+ 187, -_ 189). A chord such as Shift+5+R needs the digit although the keyboard reports
// Shift+5 as "%": the table maps the shifted symbol back to its digit key.
//
// As an application event filter it sees every key of the program, so the table stays right
// whichever window had the key; it hands each key press that reaches the board window to the sink.

#include <QObject>
#include <cstdint>
#include <functional>
#include <set>

class QKeyEvent;
class QWidget;

struct KeyDown {
    int vk = 0;
    bool shift = false;
    bool ctrl = false;
};

// The virtual-key code of a key event; 0 for keys the board's table does not know.
int VirtualKeyOf(const QKeyEvent& e);

class KeyChordFilter : public QObject {
public:
    // sink: true when the board handled the key (the window then does not get it).
    KeyChordFilter(QWidget* board, std::function<bool(const KeyDown&)> sink);

    bool IsDown(int vk) const { return held.contains(vk); }
    void Clear() { held.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* board;
    std::function<bool(const KeyDown&)> sink;
    std::set<int> held;
};
