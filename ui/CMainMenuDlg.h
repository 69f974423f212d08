#pragma once
// The board's file-and-application menu: a skinned menu window with New, Open, Import, the
// saves, Print, E-mail, Language, User, Setting, Help, About and Exit. Every item is reported
// to the board; "Language" also opens the language menu beside it, and a language chosen
// there is handed to the board, which switches to it and rebuilds this menu in it. The menu
// hides itself when it loses the focus to anything but its language menu.

#include "ui/CMenuDlg.h"
#include "ui/IMenuEvent.h"

#include <memory>

class CSubMenuDlg;

inline constexpr int kMainMenuId = 1001;
inline constexpr int kLanguageMenuId = 1002;
inline constexpr int kLanguageItem = 110;

// The board as the main menu reports to it.
class IMainMenuOwner : public IMenuEvent {
public:
    // Makes "<name>.lng" of the program folder the board's language.
    virtual void ChangeLanguage(const QString& name) = 0;
};

class CMainMenuDlg : public CMenuDlg {
    Q_OBJECT
public:
    CMainMenuDlg(QWidget* board, IMainMenuOwner* owner);
    ~CMainMenuDlg() override;

    bool OnInitDialog() override;
    void Layout() override;
    void OnItem(int menuId, int itemId) override;
    // The items again in the current language, laid out and composed.
    void Rebuild();
    void BuildItems();
    // The language menu (made on first use) with its left edge at x, centred on y and kept
    // on the screen.
    void ShowLanguageMenu(int x, int y);
    CSubMenuDlg* GetLanguageMenu() const { return languageMenu.get(); }

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    IMainMenuOwner* owner = nullptr;
    std::unique_ptr<CSubMenuDlg> languageMenu;
};
