#pragma once
// The language menu: one item per ".lng" file of the program folder, in name order, the text
// the file name without ".lng". Its items go to the main menu that opened it. Losing the
// focus hides it and gives the focus back to the main menu.

#include "ui/CMenuDlg.h"

class CMainMenuDlg;

class CSubMenuDlg : public CMenuDlg {
    Q_OBJECT
public:
    explicit CSubMenuDlg(CMainMenuDlg* mainMenu);
    ~CSubMenuDlg() override;

    void Layout() override;
    void OnItem(int menuId, int itemId) override;
    // Items 10, 11, ... for the files of the folder whose extension is exactly "lng".
    void FillLanguages(const QString& folder);

protected:
    void changeEvent(QEvent* event) override;

private:
    CMainMenuDlg* mainMenu = nullptr;
};
