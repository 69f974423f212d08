#pragma once
// Every command of the board by its id: toolbar buttons, main-menu and object-menu items, key
// chords, keys of the shortcut pad, codes of the touch frame and messages of the companion
// tools all end in one table. A row holds the action and, for buttons and menu items, whether
// the command is enabled now and whether it shows checked. The board window fills the table
// once; toolbars and menus ask it for the enabled and checked states they draw.
//
// Adding a command: one Add call with its row where the board window fills the table.

#include <QKeyCombination>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

enum class CommandSource : uint8_t {
    Toolbar,   // code: the button id (WM_TOOLBAR_COMMAND)
    Menu,      // group: the menu id, code: the item id
    Key,       // code: the key chord (KeyCommand, group 0) or virtual key (VirtualKeyCommand)
    PadKey,    // code: the key of the shortcut-key pad
    Frame,     // code: the touch frame's button or gesture code
    Companion, // code: the companion tool's message
    Shortcut,  // code: a shortcut command code (WM_SHORTCUT_COMMAND: pad keys, chords, frame)
};

struct CommandId {
    CommandSource source = CommandSource::Toolbar;
    int32_t group = 0;
    int32_t code = 0;
    auto operator<=>(const CommandId&) const = default;
};

constexpr CommandId ToolbarCommand(int32_t buttonId) { return {CommandSource::Toolbar, 0, buttonId}; }
constexpr CommandId MenuCommand(int32_t menuId, int32_t itemId) { return {CommandSource::Menu, menuId, itemId}; }
constexpr CommandId ShortcutCommand(int32_t code) { return {CommandSource::Shortcut, 0, code}; }
// A key of the board's shortcut table by its virtual-key code, with or without Ctrl.
constexpr CommandId VirtualKeyCommand(int32_t vk, bool ctrl = false) { return {CommandSource::Key, ctrl ? 3 : 2, vk}; }
// A button or gesture of the touch frame by its control code.
constexpr CommandId FrameCommand(int32_t code) { return {CommandSource::Frame, 0, code}; }
// A key with its modifiers; the keypad flag is dropped (Enter on the keypad is Enter).
CommandId KeyCommand(QKeyCombination chord);

struct CommandRow {
    CommandId id;
    std::function<void()> action;
    std::function<bool()> enabled = {}; // none: always enabled
    std::function<bool()> checked = {}; // none: never checked
};

class CommandTable {
public:
    // False, and the table unchanged, when the id has a row already or the row has no action:
    // one id, one action.
    bool Add(CommandRow row);
    // Another id for an existing row: a button, a pad key and a chord with one meaning run one
    // row. False, and nothing changed, when the target has no row or the alias is taken.
    bool Alias(CommandId alias, CommandId target);
    // Runs the row's action when the row exists and is enabled; true when it ran.
    bool Run(CommandId id) const;
    // A key chord without a row of its own runs the row of its bare key: Escape is Escape
    // whatever modifier is held.
    bool RunKey(QKeyCombination chord) const;
    bool Has(CommandId id) const;
    // False without a row.
    bool IsEnabled(CommandId id) const;
    bool IsChecked(CommandId id) const;
    // Every id the table answers, rows and aliases, each with the id of the row it runs (its
    // own for a row), in id order.
    std::vector<std::pair<CommandId, CommandId>> Entries() const;

private:
    const CommandRow* Find(CommandId id) const;

    std::map<CommandId, CommandRow> rows;
    std::map<CommandId, CommandId> aliases; // alias → id of the row it runs
};
