#pragma once
// The category menus of the resource panel: the arrow on the pictures, texts, custom and
// discipline tabs opens a menu of that category's folders and files as they lie in the
// library (both its folders, exchange/ResourceFolders.h); choosing an entry shows it in the
// panel. An entry that stands for a folder with more inside opens a second menu beside it.
// The menus' items never reach the board.
//
// Menu 1003 is the category menu, 1004 the second level; items are numbered from 10 in list
// order and their texts are the folder and file names (a file's without its extension).

#include "ui/CMenuDlg.h"

#include <QString>
#include <memory>

class CResIndexDlg;
class CSubResClassify;

inline constexpr int kResClassifyMenuId = 1003;
inline constexpr int kResSubClassifyMenuId = 1004;
inline constexpr int kResFirstMenuItem = 10;

class CResClassifyDlg : public CMenuDlg {
    Q_OBJECT
public:
    explicit CResClassifyDlg(CResIndexDlg* panel);
    ~CResClassifyDlg() override;

    // Each empties the menu, takes the category's base folder and lays the menu out.
    // Pictures: the subfolders of "PicRes", with a second menu where a subfolder has its own.
    void FillImageFolders();
    // Texts: the subfolders of "TextRes", each with a second menu, then its text files.
    void FillTextEntries();
    // Custom resources: the subfolders of "CustomRes".
    void FillCustomFolders();
    // Discipline collections: the collection files of "VirtualClassRes".
    void FillDisciplineFiles();

    // The widest text + 60 wide, the rows + 50 tall, the first row 24 down.
    void Layout() override;
    // 1003: a folder with more inside opens the second menu beside its entry; any other entry
    // is shown in the panel. 1004 (from the second menu): its entry in the chosen folder is.
    void OnItem(int menuId, int itemId) override;
    // The second menu at (x, y) for that folder, moved up to end on the screen's bottom.
    void ShowSubMenu(int x, int y, const QString& folder);

    int GetCategory() const { return category; }
    const QString& GetCurrentFolder() const { return currentFolder; }
    const QString& GetChosenPath() const { return chosenPath; }
    CSubResClassify* GetSecondMenu() const { return secondMenu.get(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    // The menu emptied for the category, its base folder current.
    void Begin(int newCategory);

    CResIndexDlg* panel;
    std::unique_ptr<CSubResClassify> secondMenu;
    QString currentFolder;
    QString chosenPath;
    int category = 0;
};

// The second-level menu: the subfolders (pictures) or the text files (texts) of one folder.
class CSubResClassify : public CMenuDlg {
    Q_OBJECT
public:
    explicit CSubResClassify(CResClassifyDlg* owner);
    ~CSubResClassify() override;

    void Fill(int category, const QString& folder);
    // The widest text + 40 wide, the rows + 28 tall, the first row 15 down.
    void Layout() override;
    void OnItem(int menuId, int itemId) override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CResClassifyDlg* owner;
};
