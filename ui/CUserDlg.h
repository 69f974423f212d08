#pragma once
// The user-profile dialog: pick, add and delete users, and choose the custom keys with the
// pen. The upper area shows every key the custom-keys bar can hold, the lower one the keys
// it holds now; a key pressed above is added to the user's keys, one pressed below removed,
// and the change is stored at once. OK and Cancel both make the board reload its bar (the key
// changes are already saved, so Cancel does not undo them).

#include "platform/UserConfig.h"
#include "ui/CLayeredWindow.h"
#include "ui/CVirToolBar.h"

#include <QRect>
#include <functional>

class QComboBox;
class QEventLoop;
class QLineEdit;

class CUserDlg : public CLayeredWindow, public CVirToolBar {
    Q_OBJECT
public:
    static constexpr int kDialogId = 181;
    enum Control { kNames = 1053, kPath = 1055, kBrowse = 1056, kKeysBox = 1058, kCustomKeysBox = 1059,
                   kCancel = 1060, kOk = 1061, kAdd = 1062, kDelete = 1063 };
    static constexpr int kKeysPerRow = 19;

    // reloadBar: what OK and Cancel ask of the board (its custom-keys bar reloads).
    CUserDlg(QWidget* board, std::function<void()> reloadBar);
    ~CUserDlg() override;

    bool OnInitDialog();
    // 1 after OK, 2 after Cancel.
    int DoModal();
    void FillUsers();
    void ReloadKeys();
    void LoadKeys(const QString& path);
    void LayoutKeys();

    void OnSelectUser(int index);
    void OnAdd();
    void OnDelete();
    void OnBrowse();
    void End(int result);

    void DrawBackground(QPainter& g) override;
    void OnButtonClicked(int buttonId) override;
    void ShowTip(int buttonId, const QString& text, QPoint centre, const CRect& rect) override;

    // Where the pointer was at the last press, in client coordinates: which area a key click
    // came from.
    QPoint lastPress;
    // The message box, replaceable by tests: the text id shown, and for questions the answer.
    std::function<void(int textId)> tell;
    std::function<bool(int textId)> askYesNo;

    QRect KeysArea() const { return keysArea; }
    QRect CustomKeysArea() const { return customKeysArea; }
    QComboBox* Names() const { return names; }
    QLineEdit* PathEdit() const { return pathEdit; }
    const UserConfig& Config() const { return config; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> reloadBar;
    UserConfig config;
    QComboBox* names = nullptr;
    QLineEdit* pathEdit = nullptr;
    QRect keysArea;
    QRect customKeysArea;
    QEventLoop* loop = nullptr; // the running DoModal's loop, not owned
    int result = 0;
    bool filling = false; // true while FillUsers refills the list
};
