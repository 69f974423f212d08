// The board's text input: the text box, the text-tool bar, the board's text font, handwriting
// and reading text aloud (members of CVantoraDlg).
#include "app/CVantoraDlg.h"

#include "board/PenNode_Table.h"
#include "board/PenNode_Text.h"
#include "board/TextTable.h"
#include "board/TypeTable.h"
#include "exchange/CHWRecognizer.h"
#include "exchange/TextToSpeech.h"
#include "platform/Gfx.h"
#include "platform/Tick.h"
#include "platform/X11Desktop.h"
#include "ui/LanguageText.h"
#include "ui/CFontSettingDlg.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kTableTool = kToolSelect; // table cells are edited with the select tool
constexpr float kTableCellTextSize = 11.0f;
constexpr uint32_t kInkColour = 0xFF2040C0;
constexpr int kFontPanelMargin = 10;
constexpr int kFontPanelTop = 70;

bool IsTextObject(const PenNode& object)
{
    return object.GetType() == kTypeText;
}

// A press and release that did not move: the whole ink is one stroke that stayed within a few
// pixels of where it began.
constexpr double kTapReach = 3.0;
bool IsTap(const std::vector<InkStroke>& ink)
{
    if (ink.size() != 1)
        return false;
    const QPointF start = ink.front().points.front();
    return std::all_of(ink.front().points.begin(), ink.front().points.end(), [&](const QPointF& p) {
        return std::hypot(p.x() - start.x(), p.y() - start.y()) <= kTapReach;
    });
}

} // namespace

// ---- the text box ----------------------------------------------------------------------------

void CVantoraDlg::StartTextInput(int32_t x, int32_t y)
{
    if (!textBox)
        textBox = std::make_unique<CVirEdit>(&textBoxSink);
    textBox->SetText(QString());
    textBox->SetPosition(x, y);
    textBox->SetVisible(true);
    textBox->SetTextColor(penColor);
    textBox->SetFont(boardFont);
    RedrawTextBox(); // the font laid it out without asking
    setFocus();
    EnableHandwriting(true);
}

void CVantoraDlg::FinishTextInput()
{
    if (fontPanel && fontPanel->isVisible() && GetTool() != kTypeText && !HasSelectedTableCell())
        fontPanel->hide();
    if (!textBox || !textBox->IsVisible())
        return;
    if (GetTool() == kTypeText) {
        textBox->SetVisible(false);
        const QString text = textBox->GetText();
        if (!text.isEmpty()) {
            const QPoint at = textBox->GetPosition();
            AddTextObject(text, QPointF(at));
        }
        EnableHandwriting(false);
    } else if (GetTool() == kTableTool) {
        const QString text = textBox->GetText();
        if (currentPage) {
            bool given = false;
            currentPage->EditObjects(
                [&](const PenNode& object) {
                    const auto* table = dynamic_cast<const PenNode_Table*>(&object);
                    return !given && table && table->GetSelectedCell();
                },
                [&](PenNode& object) { given = static_cast<PenNode_Table&>(object).SetSelectedCellText(text); });
        }
        textBox->SetVisible(false);
        textBox->SetText(QString());
        EnableHandwriting(false);
        Redraw();
    }
}

bool CVantoraDlg::HasSelectedTableCell() const
{
    if (!currentPage)
        return false;
    for (const PenNode* object : currentPage->GetObjects())
        if (const auto* table = dynamic_cast<const PenNode_Table*>(object); table && table->GetSelectedCell())
            return true;
    return false;
}

void CVantoraDlg::EditTextObjectAt(int x, int y)
{
    if (!currentPage || currentPage->CountSelected() == 0)
        return;
    int index = -1;
    for (int i = 0; i < currentPage->GetObjectCount(); ++i) {
        const PenNode* object = currentPage->GetObject(i);
        if (IsTextObject(*object) && object->GetState() == kStateSelected &&
            object->GetTransformedBounds().contains(x, y)) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    const auto* text = static_cast<const PenNode_Text*>(currentPage->GetObject(index));
    const QRect bounds = text->GetTransformedBounds();
    const QString value = text->GetText();
    ChooseTextTool();
    StartTextInput(bounds.left(), bounds.top());
    textBox->SetText(value);
    // The page as it was goes into the undo ring first, and the object leaves the selection
    // with the page: an edit that ends empty can be undone.
    SaveUndo();
    currentPage->RemoveObject(index);
    activateWindow();
    Redraw();
}

void CVantoraDlg::EditTableCell(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    ShowFontPanel();
    SetTool(kTableTool);
    SetTextSize(kTableCellTextSize);
    StartTextInput(left + 2, top + 2);
}

void CVantoraDlg::RedrawTextBox()
{
    // Only what the box changed: a key typed into a long text redraws its line.
    const QRegion changed = textBox ? textBox->TakeDamage() : QRegion();
    if (!changed.isEmpty())
        RedrawRegion(changed);
}

void CVantoraDlg::DrawTextInput(QPainter& g)
{
    if (recognizer && !recognizer->GetInk().empty()) {
        g.save();
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(QPen(QColor::fromRgba(kInkColour), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const InkStroke& stroke : recognizer->GetInk()) {
            if (stroke.points.size() == 1)
                g.drawPoint(stroke.points.front());
            else
                g.drawPolyline(stroke.points.data(), int(stroke.points.size()));
        }
        g.restore();
    }
    if (textBox)
        textBox->Draw(g);
}

bool CVantoraDlg::TypeKeyIntoTextBox(const QKeyEvent& key)
{
    if (!textBox || !textBox->IsVisible())
        return false;
    if (key.matches(QKeySequence::Paste)) {
        textBox->Paste();
        return true;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return true; // a chord, not typing
    // By code point: a character beyond the 16-bit range types whole; the box drops a lone half.
    const QString typed = key.text();
    for (qsizetype i = 0; i < typed.size(); ++i) {
        char32_t c = typed[i].unicode();
        if (typed[i].isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(typed[i], typed[i + 1]);
            ++i;
        }
        textBox->OnChar(c);
    }
    return true;
}

bool CVantoraDlg::PasteIntoTextEntry()
{
    if (!textBox || !textBox->IsVisible())
        return false;
    textBox->Paste();
    return true;
}

void CVantoraDlg::TypeTextIntoFocus(const QString& text)
{
    // Recognised text goes to the board's own box, never to whatever window has the keyboard.
    if (text.isEmpty() || !textBox || !textBox->IsVisible())
        return;
    textBox->InsertText(text);
}

// ---- the pointer while text is entered -------------------------------------------------------

bool CVantoraDlg::TextInputTakesPress(int x, int y)
{
    if (textBox && textBox->OnMouseDown(x, y))
        return true;
    if (recognizer && (GetTool() == kTypeText || GetTool() == kToolSelect)) {
        recognizer->BeginStroke(QPointF(x, y), GetTickCount());
        return true;
    }
    return false;
}

bool CVantoraDlg::TextInputTakesMove(int x, int y)
{
    if (!recognizer || !recognizer->IsStrokeOpen())
        return false;
    const QPointF last = recognizer->GetInk().back().points.back();
    recognizer->AddPoint(QPointF(x, y), GetTickCount());
    RedrawRect(QRectF(last, QPointF(x, y)).normalized().toAlignedRect().adjusted(-3, -3, 3, 3));
    return true;
}

bool CVantoraDlg::TextInputTakesRelease(int x, int y)
{
    lastPenUpTick = GetTickCount();
    if (textBox && textBox->OnMouseUp(x, y))
        return true;
    if (recognizer && recognizer->IsStrokeOpen()) {
        recognizer->EndStroke(lastPenUpTick);
        if (IsTap(recognizer->GetInk())) {
            // A tap writes nothing: it is the click beside the box that, without handwriting,
            // ends the entry and opens the next box where it was pressed. The tool takes it
            // from here.
            const QPoint press = recognizer->GetInk().front().points.front().toPoint();
            recognizer->ClearInk();
            FinishTextInput();
            Redraw();
            toolInput.Press(press);
            return false;
        }
        // The pause is counted from this pen-up: the timer fires just after it ends rather
        // than up to a whole period later.
        StartHandwritingTimer();
        return true;
    }
    return false;
}

// ---- the board's text font -------------------------------------------------------------------

void CVantoraDlg::ReplaceTextFont(const QFont& font)
{
    boardFont = font;
    if (textBox) {
        textBox->SetFont(boardFont);
        RedrawTextBox();
    }
    Redraw();
}

void CVantoraDlg::SetTextBold(bool bold)
{
    QFont font = boardFont;
    font.setItalic(false);
    font.setBold(bold);
    ReplaceTextFont(font);
}

void CVantoraDlg::SetTextItalic(bool italic)
{
    QFont font = boardFont;
    font.setBold(false);
    font.setItalic(italic);
    ReplaceTextFont(font);
}

void CVantoraDlg::SetTextSize(float size)
{
    if (!(size > 0.0f))
        return;
    QFont font = boardFont;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(size)));
    else
        font.setPointSizeF(size);
    ReplaceTextFont(font);
}

void CVantoraDlg::SetTextFontFamily(const QString& family)
{
    // A family the system does not have changes nothing.
    if (family.isEmpty() || !QFontDatabase::hasFamily(family))
        return;
    QFont font = boardFont;
    font.setFamily(family);
    ReplaceTextFont(font);
}

// ---- the text-tool bar and the on-screen keyboard --------------------------------------------

void CVantoraDlg::ChooseTextTool()
{
    FinishTextInput();
    ShowFontPanel();
    // Typing goes on the board, not into the bar or the toolbar that chose the tool.
    activateWindow();
    setFocus();
    SetTool(kTypeText);
}

void CVantoraDlg::ShowFontPanel()
{
    FinishTextInput();
    if (!fontPanel) {
        FontSettingActions actions;
        actions.setSize = [this](float size) { SetTextSize(size); };
        actions.setFamily = [this](const QString& family) { SetTextFontFamily(family); };
        actions.setBold = [this](bool on) { SetTextBold(on); };
        actions.setItalic = [this](bool on) { SetTextItalic(on); };
        actions.setRecognizer = [this](const QString& name) { SetRecognitionLanguage(name); };
        actions.listRecognizers = [this] {
            QStringList names;
            ListRecognizers(names);
            return names;
        };
        actions.currentRecognizer = [this] { return settings.recLanguage; };
        actions.launchKeyboard = [this] { LaunchOnScreenKeyboard(); };
        actions.activateBoard = [this] {
            activateWindow();
            setFocus();
        };
        actions.closed = [this] {
            FinishTextInput();
            SetTool(kToolSelect);
            RefreshToolbars();
        };
        fontPanel = std::make_unique<CFontSettingDlg>(std::move(actions), this);
        fontPanel->hide();
        // Beside the board's writing: at the right edge, under the main toolbar.
        fontPanel->adjustSize();
        const QRect screen = geometry();
        fontPanel->move(screen.right() - fontPanel->frameGeometry().width() - kFontPanelMargin,
                        screen.top() + kFontPanelTop);
    }
    if (!fontPanel->isVisible()) {
        fontPanel->show();
        activateWindow();
        setFocus();
    }
}

void CVantoraDlg::LaunchOnScreenKeyboard()
{
    // One keyboard on the desktop: a running one comes forward, whoever started it.
    if (const unsigned long window = FindTopLevelWindow(QStringLiteral("Onboard"))) {
        BringWindowToFront(window);
        return;
    }
    if (onScreenKeyboard && onScreenKeyboard->state() != QProcess::NotRunning)
        return; // started a moment ago, its window not shown yet
    const QString program = QStandardPaths::findExecutable(QStringLiteral("onboard"));
    if (program.isEmpty())
        return;
    onScreenKeyboard = std::make_unique<QProcess>();
    onScreenKeyboard->start(program, QStringList());
}

void CVantoraDlg::LaunchHandwritingPad()
{
    // The handwriting-input programs of other systems have no counterpart here: the on-screen
    // keyboard stands in for them, as it does there where none of them is installed.
    if (QStandardPaths::findExecutable(QStringLiteral("onboard")).isEmpty()) {
        Ask(LoadLanguageText(kTextNoOnScreenKeyboard), kAskOk);
        return;
    }
    LaunchOnScreenKeyboard();
}

// ---- handwriting -----------------------------------------------------------------------------

bool CVantoraDlg::EnableHandwriting(bool on)
{
    if (!on) {
        const bool hadInk = recognizer && !recognizer->GetInk().empty();
        recognizer.reset();
        timers.KillTimer(kTimerHandwriting);
        if (hadInk)
            Redraw();
        return true;
    }
    if (!recognizer) {
        recognizer = std::make_unique<CHWRecognizer>();
        if (!recognizer->Init(this)) {
            recognizer.reset();
            return false;
        }
        recognizer->SetMaxAlternates(1);
        recognizer->SelectRecognizer(settings.recLanguage);
        recognizer->SetCollectionMode(1);
    }
    StartHandwritingTimer();
    return true;
}

void CVantoraDlg::StartHandwritingTimer()
{
    // One millisecond past the pause, as the ink is read only once more than the pause passed.
    timers.SetTimer(kTimerHandwriting, std::clamp(settings.recTime, 0, std::numeric_limits<int>::max() - 1) + 1, true);
}

void CVantoraDlg::RecognizeHandwriting()
{
    if (!recognizer || recognizer->IsStrokeOpen() || BoardButtons() != Qt::NoButton || !isVisible() ||
        GetTickCount() - lastPenUpTick <= uint32_t(std::max(0, settings.recTime)))
        return;
    if (recognizer->GetInk().empty())
        return;
    QStringList alternates;
    recognizer->Recognize(alternates);
    recognizer->ClearInk();
    Redraw();
    if (!alternates.isEmpty())
        TypeTextIntoFocus(alternates.front());
}

void CVantoraDlg::SetRecognitionLanguage(const QString& name)
{
    settings.recLanguage = name;
    settings.Save(GetSettingsPath());
    // The next text entry starts a recogniser of the new name.
    EnableHandwriting(false);
}

void CVantoraDlg::ListRecognizers(QStringList& names)
{
    CHWRecognizer listing;
    if (listing.Init(this))
        listing.GetRecognizerNames(names);
}

// ---- reading aloud ---------------------------------------------------------------------------

void CVantoraDlg::SpeakTextAt(int32_t x, int32_t y)
{
    DeselectAll();
    if (!currentPage)
        return;
    for (int i = currentPage->GetObjectCount() - 1; i >= 0; --i) {
        const PenNode* object = currentPage->GetObject(i);
        if (!IsTextObject(*object) || object->GetState() == kStateHidden || object->HitTest(x, y) == 0)
            continue;
        PenNode* chosen = currentPage->EditObject(i);
        chosen->SetState(kStateSelected);
        Redraw();
        SpeakText(static_cast<const PenNode_Text*>(chosen)->GetText());
        return;
    }
    Redraw();
}
