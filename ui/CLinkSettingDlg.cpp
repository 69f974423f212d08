/*
 * Edits two link texts and passes them to the document only on Ok. SetLinks fills the fields,
 * typing or Browse changes them, and OnOK reads both back, stores them and closes the dialog;
 * Cancel goes straight to reject.
 */
#include "ui/CLinkSettingDlg.h"

#include "board/FileNode.h"
#include "ui/DialogButtons.h"
#include "ui/LanguageText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Descriptions and patterns alternate, parted by a bar, and a double bar ends the list. A new file
// type needs both parts.
const QString kSoundFilter = QStringLiteral(
    "MP3 Files (*.mp3)|*.mp3|wav files (*.wav)|*.wav|wma files (*.wma)|*.wma|\t\t   All files (*.*)|*.*||");

QPushButton* Button(const QString& text, int controlId)
{
    auto* button = new QPushButton(text);
    SetControlId(button, controlId);
    return button;
}

QGroupBox* LinkGroup(const QString& title, QLineEdit* edit, QPushButton* browse)
{
    auto* group = new QGroupBox(title);
    auto* row = new QHBoxLayout(group);
    // The stretch of 1 gives the spare width to the edit, so the browse button keeps its own width
    // when the dialog grows.
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return group;
}

} // namespace

CLinkSettingDlg::CLinkSettingDlg(FileNode& b, QWidget* parent)
    : QDialog(parent), board(b), pageEdit(new QLineEdit), objectEdit(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Link Setting"));
    SetControlId(this, 0);
    SetControlId(pageEdit, kPageLinkEditId);
    SetControlId(objectEdit, kObjectLinkEditId);
    auto* pageBrowse = Button(QStringLiteral("..."), kPageLinkBrowseId);
    auto* objectBrowse = Button(QStringLiteral("..."), kObjectLinkBrowseId);
    connect(pageBrowse, &QPushButton::clicked, this, [this] { Browse(true); });
    connect(objectBrowse, &QPushButton::clicked, this, [this] { Browse(false); });
    auto* buttons = ButtonRow({{QStringLiteral("Ok"), kLinkOkId, [this] { OnOK(); }},
                               {QStringLiteral("Cancel"), kLinkCancelId, [this] { reject(); }},
                               {QStringLiteral("KeyBoard"), kLinkKeyboardId, [this] {
                                    // The launcher is looked up at the click, so it may be set
                                    // after the dialog is built. Until one is set the button does
                                    // nothing.
                                    if (keyboard)
                                        keyboard();
                                }}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LinkGroup(QStringLiteral("Page Link"), pageEdit, pageBrowse));
    layout->addWidget(LinkGroup(QStringLiteral("Object Link"), objectEdit, objectBrowse));
    layout->addLayout(buttons);
    resize(468, 300);
    // By now the layouts have made the edits and the browse buttons children of this dialog.
    TranslateDialog(this, kLinkDialogId);
}

void CLinkSettingDlg::SetLinks(const QString& pageLink, const QString& objectLink)
{
    pageEdit->setText(pageLink);
    objectEdit->setText(objectLink);
}

void CLinkSettingDlg::Browse(bool pageLink)
{
    // An empty list leaves the field as it was; of several names only the first would be used.
    const QStringList chosen = board.Host().ChooseFiles(kSoundFilter, QString(), false);
    if (chosen.isEmpty())
        return;
    // Only the browsed field changes: the other keeps what was typed into it.
    (pageLink ? pageEdit : objectEdit)->setText(chosen.first());
}

void CLinkSettingDlg::OnOK()
{
    // The links go into the document before the undo step is saved, and the dialog closes last.
    // Both fields are stored even if only one was edited.
    board.SetLinks(pageEdit->text(), objectEdit->text());
    board.SaveUndo();
    accept();
}
