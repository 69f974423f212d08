#pragma once
// Language texts. Every text the user sees has a numeric text id; the current language file
// ("<name>.lng" in the program folder, an INI file) may hold it in its "Text" section, else
// the English default is used. Dialogs are translated control by control from the section
// named after the dialog's id, and take the language's font. The chosen language is kept as
// a Windows language id ("Main"/"Language") in a small settings file.
//
// Values are taken as the INI reader returns them: no escape sequences are interpreted, so a
// "\n" in a language file stays the two characters it is.

#include "board/TextTable.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The text of key (a decimal text id) in the current language file; defaultText when no file
// is current or the file has no non-empty text for it. At most 1023 characters.
QString LoadLanguageText(const QString& key, const QString& defaultText);
// The same with the English default of the program's text table (empty for an id the table
// does not know).
QString LoadLanguageText(int textId);

// Controls are matched by the control id stored on the widget. A widget without one is left
// alone, except that the dialog window itself counts as control 0 (its caption).
void SetControlId(QWidget* widget, int controlId);
std::optional<int> ControlId(const QWidget* widget);

// Translates the dialog and every descendant widget from the section of the current language
// file; nothing when no language file is current.
void TranslateDialog(QWidget* dialog, const QString& section);
void TranslateDialog(QWidget* dialog, unsigned dialogId);
// One widget: its text from the section's value for its control id (when not empty), and the
// language font when there is one.
void TranslateWindowProc(QWidget* window, const QString& section);

// Makes "<program folder>/<name>.lng" current (even when it does not exist), stores its
// language id in the settings file and builds the language font. True when a font was built.
bool SwitchLanguage(const QString& name);
// Stores id in the settings file and builds the language font of the current file.
bool SelectLanguage(int languageId);
// Start-up choice: the id in the settings file (the user's default when absent) picks the first
// language file that provides it. Returns the chosen id in the low 16 bits, 0 for none.
int LoadLanguage();

void SetLanguageSettingsPath(const QString& path);
QString GetLanguageSettingsPath();
// "<documents>/Plumix/Language.ini", its folder created: what start-up hands to
// SetLanguageSettingsPath.
QString UserLanguageSettingsPath();
// The current language file ("" when none).
QString GetLanguageFilePath();
// The language font; none when the current file names no font.
std::optional<QFont> GetLanguageFont();

// The ".lng" files of the program folder, in the order start-up and the language menu use.
QStringList ListLanguageFiles();
// The Windows language id of the user's locale (2052 Simplified Chinese, 1033 English, ...).
int UserDefaultLanguageId();
