#pragma once
// The links of the current page and of the selected objects: two fields, each with a browse
// button for a sound file. Ok stores both in the document; Cancel stores nothing. Browsing for
// one link keeps what was typed into the other.

#include <QDialog>
#include <functional>

class FileNode;
class QLineEdit;

constexpr unsigned kLinkDialogId = 160;
constexpr int kObjectLinkEditId = 1036;
constexpr int kPageLinkEditId = 1037;
constexpr int kObjectLinkBrowseId = 1038;
constexpr int kPageLinkBrowseId = 1039;
constexpr int kLinkKeyboardId = 1010;
constexpr int kLinkCancelId = 1041;
constexpr int kLinkOkId = 1042;

class CLinkSettingDlg : public QDialog {
    Q_OBJECT
public:
    CLinkSettingDlg(FileNode& board, QWidget* parent = nullptr);

    // The values the dialog starts with.
    void SetLinks(const QString& pageLink, const QString& objectLink);
    // What "KeyBoard" starts.
    void SetKeyboardLauncher(std::function<void()> launch) { keyboard = std::move(launch); }
    QLineEdit* PageLinkEdit() const { return pageEdit; }
    QLineEdit* ObjectLinkEdit() const { return objectEdit; }
    // A sound file for the page link (true) or the object link.
    void Browse(bool pageLink);
    void OnOK();

private:
    FileNode& board;
    QLineEdit* pageEdit;
    QLineEdit* objectEdit;
    std::function<void()> keyboard;
};
