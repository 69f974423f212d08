#pragma once
// What the board needs of the program around it beyond the picture it is drawn in
// (board/IBoardWindow.h): questions, file choices, texts, the cursor, what the window draws
// over the board, the text box, speech, the drop targets of a dragged selection, and the
// notices of page and object changes. The board window implements it; a test fakes only what
// it looks at.
//
// Every operation has a safe default, so a board without a window runs headless: a question
// answers kAnswerNone (never "Yes"), a dialog chooses nothing, a text is its English default,
// and everything else does nothing.

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class PageNode;
class PenNode;
class QPainter;

// Questions (Ask): the buttons offered and the answers. 0 is no answer at all: a question
// nobody answered must never be read as "Yes".
enum AskButtons : int32_t { kAskOk = 1, kAskYesNo = 2, kAskOkCancel = 3, kAskYesNoCancel = 4 };
enum AskAnswer : int32_t { kAnswerNone = 0, kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class IBoardHost {
public:
    virtual ~IBoardHost() = default;

    // A question to the user; one of AskAnswer.
    virtual int32_t Ask(const QString& text, int32_t buttons) { return kAnswerNone; }
    // An open dialog for files: the chosen paths, in the dialog's order; none on Cancel.
    virtual QStringList ChooseFiles(const QString& filter, const QString& initialName, bool multiple) { return {}; }
    // A save dialog: the chosen path ("" on Cancel); defaultExtension without its dot.
    virtual QString ChooseSaveFile(const QString& filter, const QString& defaultExtension, const QString& initialName)
    {
        return {};
    }
    // A save dialog over a list of file types (the filter's entries) with no default
    // extension: the chosen path ("" on Cancel), and in chosenEntry the entry chosen from 0, or
    // -1 when the dialog cannot tell.
    virtual QString ChooseSaveFileOfType(const QString& filter, const QString& initialName, int& chosenEntry)
    {
        chosenEntry = -1;
        return ChooseSaveFile(filter, QString(), initialName);
    }
    // The text of textId (board/TextTable.h) in the board's language.
    virtual QString GetLanguageText(int32_t textId);

    // The cursor of the tool and the pointer shown again.
    virtual void RefreshCursor() {}
    // The board's tool has just changed (its state already the new tool's); fromPenTool: the
    // tool before was one of the freehand family.
    virtual void OnToolChanged(bool fromPenTool) {}
    // What the window draws over the board at every redraw (its menus and text box), into the
    // back buffer before it is presented.
    virtual void DrawWindowOverlays(QPainter& g) {}
    // The window's text box opened at a point (text tool), and the text object under a point
    // read aloud (read-aloud tool).
    virtual void StartTextInput(int32_t x, int32_t y) {}
    virtual void SpeakTextAt(int32_t x, int32_t y) {}

    // Drop targets of a dragged selection: true when the release at (x, y) dropped the
    // selection there. The dustbin: 1 shows it, 0 hides it.
    virtual bool DropOnDustbin(int32_t x, int32_t y) { return false; }
    virtual bool DropOnResourcePanel(int32_t x, int32_t y) { return false; }
    virtual void ShowDustbin(int32_t show) {}

    // Before every page change, new page and clearing of a page.
    virtual void OnLeavePage() {}
    virtual void OnObjectAdded(const PenNode* object) {}
    virtual void OnPageAdded(PageNode* page, int32_t isNew) {}
    // A document read behind the board (FileNode::OpenDocumentBehind) has been read to its end.
    virtual void OnDocumentRead(int32_t result) {}

    // What a page object asks of the window: its menu at a point, a link opened.
    virtual void ShowObjectMenu(int32_t x, int32_t y) {}
    virtual void OpenLink(const QString& path) {}
    // The links are about to be replaced: a sound an old link started plays no longer.
    virtual void StopSound() {}
    // A picture of the desktop for a screen page, or null when there is none to take.
    virtual std::unique_ptr<QImage> CaptureScreen() { return nullptr; }
    // The board's size when the window knows it (true); false leaves it to the board.
    virtual bool GetBoardSize(int32_t& width, int32_t& height) { return false; }
};

// The host of a board that has none: every default.
IBoardHost& NoBoardHost();
