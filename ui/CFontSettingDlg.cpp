/*
 * A tool window that forwards text choices to the board through a set of callbacks, which may each
 * be left unset. The constructor builds the controls, fills the lists and connects the signals
 * last, so filling triggers no handler. Each handler checks its input, calls its callback if there
 * is one and, except for the recogniser, hands activation back to the board. Bold and italic are
 * toggles whose state lives here. Escape and the caption button both end in closeEvent, which
 * reports the closing.
 */
#include "ui/CFontSettingDlg.h"

#include "ui/LanguageText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QPushButton>

namespace {

// The leading decimal digits of a text as a number; 0 when it starts otherwise.
int LeadingNumber(const QString& text)
{
    // The limit is tested after each digit, so a long run of digits cannot overflow. "12pt" gives
    // 12, "14.5" gives 14, "abc" gives 0 and "100001" gives 0.
    qint64 value = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit() || c.digitValue() < 0)
            break;
        value = value * 10 + c.digitValue();
        if (value > 100000)
            return 0; // no font is that large
    }
    return int(value);
}

QComboBox* List(QWidget* parent, int id)
{
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    // Typed text stays in the edit field and is never added to the items.
    list->setInsertPolicy(QComboBox::NoInsert);
    SetControlId(list, id);
    return list;
}

} // namespace

CFontSettingDlg::CFontSettingDlg(FontSettingActions given, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      actions(std::move(given))
{
    setWindowTitle(QStringLiteral("Font Setting"));
    SetControlId(this, 0);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    recognizers = List(this, kRecognizerList);
    fonts = List(this, kFontList);
    sizes = List(this, kSizeList);
    bold = new QPushButton(QStringLiteral("B"), this);
    italic = new QPushButton(QStringLiteral("I"), this);
    keyboard = new QPushButton(QStringLiteral("KB"), this);
    SetControlId(bold, kBoldButton);
    SetControlId(italic, kItalicButton);
    SetControlId(keyboard, kKeyboardButton);
    for (QPushButton* b : {bold, italic, keyboard}) {
        // In a QDialog, Enter would otherwise press an auto-default button, so confirming a typed
        // size could flip bold.
        b->setAutoDefault(false);
        b->setFixedWidth(34);
    }
    grid->addWidget(recognizers, 0, 0, 1, 5);
    grid->addWidget(fonts, 1, 0);
    grid->addWidget(sizes, 1, 1);
    grid->addWidget(bold, 1, 2);
    grid->addWidget(italic, 1, 3);
    grid->addWidget(keyboard, 1, 4);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);

    TranslateDialog(this, kDialogId);
    // The fill methods save and restore the edit text, so it is set before they run.
    sizes->setEditText(QStringLiteral("20"));
    fonts->setEditText(QStringLiteral("Tahoma"));
    FillFonts();
    FillRecognizers();
    FillSizes();
    // Filling sets no text: the board's font stays as it is until a choice is made.
    sizes->setEditText(QStringLiteral("20"));
    fonts->setEditText(QStringLiteral("Tahoma"));

    // textActivated comes only from a user's choice, not from setEditText or other changes made in
    // code.
    connect(sizes, &QComboBox::textActivated, this, &CFontSettingDlg::OnSizeChosen);
    connect(fonts, &QComboBox::textActivated, this, &CFontSettingDlg::OnFontChosen);
    connect(recognizers, &QComboBox::textActivated, this, &CFontSettingDlg::OnRecognizerChosen);
    connect(bold, &QPushButton::clicked, this, &CFontSettingDlg::OnBold);
    connect(italic, &QPushButton::clicked, this, &CFontSettingDlg::OnItalic);
    connect(keyboard, &QPushButton::clicked, this, &CFontSettingDlg::OnKeyboard);
}

void CFontSettingDlg::FillFonts()
{
    // Scalable faces only, one per family.
    QStringList names;
    for (const QString& family : QFontDatabase::families())
        if (!family.isEmpty() && QFontDatabase::isSmoothlyScalable(family) && !names.contains(family))
            names << family;
    names.sort(Qt::CaseInsensitive);
    // Adding items to an empty combo box makes the first one current and overwrites the edit text,
    // hence the save and restore.
    const QString text = fonts->currentText();
    fonts->addItems(names);
    fonts->setEditText(text);
}

void CFontSettingDlg::FillRecognizers()
{
    const QStringList names = actions.listRecognizers ? actions.listRecognizers() : QStringList();
    for (int i = 0; i < names.size(); ++i)
        recognizers->insertItem(i, names[i]);
    // Set after the inserts, since the first insert would leave the first name showing. Without a
    // callback the field is blank.
    recognizers->setEditText(actions.currentRecognizer ? actions.currentRecognizer() : QString());
}

void CFontSettingDlg::FillSizes()
{
    // Sorted as text, as the list keeps them: "10" ... "58", then "8".
    QStringList items;
    // Even sizes from 8 to 58, 26 in all.
    for (int size = 8; size < 60; size += 2)
        items << QString::number(size);
    items.sort();
    const QString text = sizes->currentText();
    sizes->addItems(items);
    sizes->setEditText(text);
}

void CFontSettingDlg::ActivateBoard()
{
    if (actions.activateBoard)
        actions.activateBoard();
}

void CFontSettingDlg::OnSizeChosen(const QString& text)
{
    const int size = LeadingNumber(text);
    // 0 means no usable number: the board keeps its size but is still activated.
    if (size > 0 && actions.setSize)
        actions.setSize(float(size));
    ActivateBoard();
}

void CFontSettingDlg::OnFontChosen(const QString& text)
{
    if (!text.isEmpty() && actions.setFamily)
        actions.setFamily(text);
    ActivateBoard();
}

void CFontSettingDlg::OnRecognizerChosen(const QString& text)
{
    if (!text.isEmpty() && actions.setRecognizer)
        actions.setRecognizer(text);
}

void CFontSettingDlg::OnBold()
{
    // The flag starts at false and is not read from the board: the first click sends true, the
    // next false. It flips even when no callback is set.
    boldOn = !boldOn;
    if (actions.setBold)
        actions.setBold(boldOn);
    ActivateBoard();
}

void CFontSettingDlg::OnItalic()
{
    italicOn = !italicOn;
    if (actions.setItalic)
        actions.setItalic(italicOn);
    ActivateBoard();
}

void CFontSettingDlg::OnKeyboard()
{
    if (actions.launchKeyboard)
        actions.launchKeyboard();
    // Comes after the launch, so that the board and not the keyboard ends up active.
    ActivateBoard();
}

void CFontSettingDlg::reject()
{
    // QDialog's own reject would only hide the window; going through close() makes closeEvent run
    // and the closed callback with it.
    close();
}

void CFontSettingDlg::closeEvent(QCloseEvent* e)
{
    // Runs while the window is still open, before the close is accepted.
    if (actions.closed)
        actions.closed();
    // Not the dialog's own close handling: that would reject, and Escape rejects by closing.
    e->accept();
}
