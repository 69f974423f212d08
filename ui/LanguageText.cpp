/*
 * Keeps one process-wide language choice (the current file's path, its font and the settings path)
 * behind a mutex. LoadLanguage picks the file from the stored id, and SwitchLanguage changes it by
 * name. Text lookups and dialog translation copy what they need under the lock and read the file
 * after releasing it. Functions ending in Locked expect the caller to hold the mutex; it is not
 * recursive, so a function that locks it must not be called while it is held.
 */
#include "ui/LanguageText.h"

#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "board/TextTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>
#include <mutex>

namespace {

constexpr char kControlIdProperty[] = "vantoraControlId";
constexpr int kMaxTextLength = 1023;
constexpr int kMaxFontNameLength = 31;
constexpr int kScreenDpi = 96;

struct LanguageState {
    std::mutex mutex;
    QString settingsPath;
    QString currentFile;
    // Empty when no language is chosen or the current file names no font. LoadLanguage's fallback
    // stores the application font here while currentFile is empty.
    std::optional<QFont> font;
};

LanguageState& State()
{
    // A local static is built on the first call, thread-safely, so callers need no set-up step.
    static LanguageState state;
    return state;
}

QString SettingsPathLocked(const LanguageState& s)
{
    return s.settingsPath.isEmpty() ? JoinPath(GetProgramFolder(), QStringLiteral("language.ini")) : s.settingsPath;
}

// Rounded a * b / c, as the display's points-to-pixels conversion rounds.
int MulDiv(int a, int b, int c)
{
    // Half of c is added away from zero before the truncating division, which needs a positive c.
    // With 96 and 72, a size of 11 gives (1056 + 36) / 72 = 15, and -11 gives -15. The 64-bit
    // product keeps a * b from overflowing.
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

// Builds the font named by the current file's "Language" section; none without "FontName".
bool BuildLanguageFontLocked(LanguageState& s)
{
    // Cleared first, so the early returns below leave no font of the previous language behind.
    s.font.reset();
    if (s.currentFile.isEmpty())
        return false;
    const QString name =
        GetPrivateProfileString(QStringLiteral("Language"), QStringLiteral("FontName"), QString(), s.currentFile)
            .left(kMaxFontNameLength);
    if (name.isEmpty())
        return false;
    QFont font(name);
    const int size = GetPrivateProfileInt(QStringLiteral("Language"), QStringLiteral("FontSize"), 0, s.currentFile);
    // A size of 0 keeps QFont's default. setPixelSize accepts only positive values, so the sign is
    // dropped: 9 and -9 both become 12 pixels.
    if (size != 0)
        font.setPixelSize(std::abs(MulDiv(size, kScreenDpi, 72)));
    s.font = font;
    return true;
}

void WriteLanguageIdLocked(const LanguageState& s, int languageId)
{
    WritePrivateProfileString(QStringLiteral("Main"), QStringLiteral("Language"), FormatIntQ(languageId),
                              SettingsPathLocked(s));
}

void SetWidgetText(QWidget* w, const QString& text)
{
    // The first matching class wins, so a window title is set only on a window that is none of
    // these controls.
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A fixed list shows its selected entry, so only an editable combo box can take free text.
        if (combo->isEditable())
            combo->setEditText(text);
    } else if (w->isWindow())
        w->setWindowTitle(text);
}

} // namespace

QString LoadLanguageText(const QString& key, const QString& defaultText)
{
    QString file;
    {
        LanguageState& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        file = s.currentFile;
    }
    if (file.isEmpty())
        return defaultText;
    const QString text = GetPrivateProfileString(QStringLiteral("Text"), key, QString(), file);
    return text.isEmpty() ? defaultText : text.left(kMaxTextLength);
}

QString LoadLanguageText(int textId)
{
    return LoadLanguageText(FormatIntQ(textId), EnglishText(textId));
}

void SetControlId(QWidget* widget, int controlId)
{
    widget->setProperty(kControlIdProperty, controlId);
}

std::optional<int> ControlId(const QWidget* widget)
{
    // A property that was never set reads as an invalid QVariant, which keeps "no id" apart from a
    // stored id of 0.
    const QVariant v = widget->property(kControlIdProperty);
    if (v.isValid())
        return v.toInt();
    return std::nullopt;
}

void TranslateWindowProc(QWidget* window, const QString& section)
{
    QString file;
    std::optional<QFont> font;
    {
        LanguageState& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        file = s.currentFile;
        font = s.font;
    }
    std::optional<int> id = ControlId(window);
    // This holds for any top-level widget, so a child dialog reached through TranslateDialog also
    // takes key 0 as its caption.
    if (!id && window->isWindow())
        id = 0;
    if (id && !file.isEmpty()) {
        const QString text = GetPrivateProfileString(section, FormatIntQ(static_cast<unsigned>(*id)), QString(), file);
        if (!text.isEmpty())
            SetWidgetText(window, text);
    }
    // Set even where no text was found, so widgets without a control id still follow the
    // language's font.
    if (font)
        window->setFont(*font);
}

void TranslateDialog(QWidget* dialog, const QString& section)
{
    // Without a file the widgets keep their present font too, even when LoadLanguage has stored
    // its fallback font.
    if (!dialog || GetLanguageFilePath().isEmpty())
        return;
    TranslateWindowProc(dialog, section);
    // findChildren searches recursively by default, so controls nested in group boxes are reached
    // as well.
    for (QWidget* child : dialog->findChildren<QWidget*>())
        TranslateWindowProc(child, section);
}

void TranslateDialog(QWidget* dialog, unsigned dialogId)
{
    TranslateDialog(dialog, FormatIntQ(dialogId));
}

bool SwitchLanguage(const QString& name)
{
    LanguageState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.currentFile = JoinPath(GetProgramFolder(), name + QStringLiteral(".lng"));
    // A file that gives no id reads as 0. That 0 is stored, and LoadLanguage takes it as the
    // choice of no language file.
    const int id = GetPrivateProfileInt(QStringLiteral("Language"), QStringLiteral("Language"), 0, s.currentFile);
    WriteLanguageIdLocked(s, id);
    return BuildLanguageFontLocked(s);
}

bool SelectLanguage(int languageId)
{
    LanguageState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // currentFile is left as it is, so the caller must have made the right file current first, as
    // LoadLanguage does.
    WriteLanguageIdLocked(s, languageId);
    return BuildLanguageFontLocked(s);
}

int LoadLanguage()
{
    QString settings;
    {
        LanguageState& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        settings = SettingsPathLocked(s);
    }
    const int wanted =
        GetPrivateProfileInt(QStringLiteral("Main"), QStringLiteral("Language"), UserDefaultLanguageId(), settings);
    LanguageState& s = State();
    // Handled before the search, because a file without an id also reads as 0 and would otherwise
    // match.
    if (wanted == 0) {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.currentFile.clear();
        s.font.reset();
        return 0;
    }
    for (const QString& path : ListLanguageFiles()) {
        if (GetPrivateProfileInt(QStringLiteral("Language"), QStringLiteral("Language"), 0, path) == wanted) {
            {
                // This lock must end before SelectLanguage runs, since that takes the same mutex.
                std::lock_guard<std::mutex> lock(s.mutex);
                s.currentFile = path;
            }
            // Builds the font and writes the id back, so a choice taken from the user's locale
            // becomes a stored one.
            SelectLanguage(wanted);
            return wanted & 0xFFFF;
        }
    }
    // No file provides the wanted id. The settings file is not touched, so a matching language
    // file added later is found at the next call.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.currentFile.clear();
    s.font = QApplication::font();
    return 0;
}

void SetLanguageSettingsPath(const QString& path)
{
    LanguageState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Takes effect at the next read or write of the settings, so it belongs before LoadLanguage.
    // An empty path goes back to "language.ini" in the program folder.
    s.settingsPath = path;
}

QString GetLanguageSettingsPath()
{
    LanguageState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return SettingsPathLocked(s);
}

QString UserLanguageSettingsPath()
{
    const QString folder = JoinPath(GetMyDocumentsFolder(), QStringLiteral("Plumix"));
    QDir().mkpath(folder);
    return JoinPath(folder, QStringLiteral("Language.ini"));
}

QString GetLanguageFilePath()
{
    LanguageState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.currentFile;
}

std::optional<QFont> GetLanguageFont()
{
    LanguageState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.font;
}

QStringList ListLanguageFiles()
{
    const QDir folder(GetProgramFolder());
    QStringList paths;
    // The fixed order settles which file LoadLanguage takes when two carry the same id: the first
    // by name, ignoring case.
    for (const QString& name :
         folder.entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        paths.append(folder.filePath(name));
    return paths;
}

int UserDefaultLanguageId()
{
    struct LocaleId {
        QLocale::Language language;
        QLocale::Territory territory; // AnyTerritory: any but those listed before it
        int id;
    };
    static constexpr LocaleId kIds[] = {
        {QLocale::Chinese, QLocale::Taiwan, 1028},   {QLocale::Chinese, QLocale::HongKong, 3076},
        {QLocale::Chinese, QLocale::Macao, 5124},    {QLocale::Chinese, QLocale::AnyTerritory, 2052},
        {QLocale::English, QLocale::UnitedKingdom, 2057}, {QLocale::English, QLocale::AnyTerritory, 1033},
        {QLocale::German, QLocale::AnyTerritory, 1031},   {QLocale::French, QLocale::AnyTerritory, 1036},
        {QLocale::Spanish, QLocale::AnyTerritory, 3082},  {QLocale::Italian, QLocale::AnyTerritory, 1040},
        {QLocale::Japanese, QLocale::AnyTerritory, 1041}, {QLocale::Korean, QLocale::AnyTerritory, 1042},
        {QLocale::Russian, QLocale::AnyTerritory, 1049},  {QLocale::Portuguese, QLocale::AnyTerritory, 2070},
    };
    const QLocale locale = QLocale::system();
    // The first match wins, so a row with a territory must stand before its language's
    // AnyTerritory row: Chinese in Hong Kong gives 3076, Chinese in Singapore falls through to
    // 2052.
    for (const LocaleId& e : kIds) {
        if (e.language == locale.language() && (e.territory == QLocale::AnyTerritory || e.territory == locale.territory()))
            return e.id;
    }
    return 1033; // the "C" locale and languages without a file read English
}
