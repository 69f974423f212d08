#pragma once
// The text-tool bar: a small captioned tool window beside the board while text is typed or
// handwritten. It chooses the handwriting recogniser, the font family and the size of the
// board's text, flips bold and italic, and opens the on-screen keyboard. Every choice goes to
// the board at once; after each but the recogniser the board is active again, so typing goes
// on there. Closing the bar ends the text entry and takes the select tool.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QPushButton;

// What the bar asks of the board.
struct FontSettingActions {
    std::function<void(float)> setSize;
    std::function<void(const QString&)> setFamily;
    std::function<void(bool)> setBold;
    std::function<void(bool)> setItalic;
    std::function<void(const QString&)> setRecognizer;
    std::function<QStringList()> listRecognizers;
    std::function<QString()> currentRecognizer;
    std::function<void()> launchKeyboard;
    std::function<void()> activateBoard;
    // Closing: the entry ends, the select tool.
    std::function<void()> closed;
};

class CFontSettingDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 138;
    static constexpr int kRecognizerList = 1085, kFontList = 1008, kSizeList = 1009;
    static constexpr int kBoldButton = 1011, kItalicButton = 1012, kKeyboardButton = 1010;

    CFontSettingDlg(FontSettingActions actions, QWidget* parent = nullptr);

    QComboBox* FontList() const { return fonts; }
    QComboBox* SizeList() const { return sizes; }
    QComboBox* RecognizerList() const { return recognizers; }
    QPushButton* BoldButton() const { return bold; }
    QPushButton* ItalicButton() const { return italic; }
    QPushButton* KeyboardButton() const { return keyboard; }

    // The handlers of the controls, as their signals run them.
    void OnSizeChosen(const QString& text);
    void OnFontChosen(const QString& text);
    void OnRecognizerChosen(const QString& text);
    void OnBold();
    void OnItalic();
    void OnKeyboard();

    // Escape closes the bar as its caption button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FillFonts();
    void FillRecognizers();
    void FillSizes();
    void ActivateBoard();

    FontSettingActions actions;
    QComboBox* recognizers = nullptr;
    QComboBox* fonts = nullptr;
    QComboBox* sizes = nullptr;
    QPushButton* bold = nullptr;
    QPushButton* italic = nullptr;
    QPushButton* keyboard = nullptr;
    bool boldOn = false;
    bool italicOn = false;
};
