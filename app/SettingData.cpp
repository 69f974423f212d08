/*
 * Loads and saves the settings through one table that ties each key to its default text and its
 * field, so both directions cover the same keys in the same order. TakeFromDialog changes only the
 * values in memory; Save has to follow for them to reach the file.
 */
#include "app/SettingData.h"

#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

namespace {

const QString kSection = QStringLiteral("SettingData");

// The keys in file order with their defaults; the misspelt "Gusture" is what files hold.
struct SettingKey {
    const char* key;
    const char* defaultText;
    int32_t SettingData::*number; // null: the text key
};

// These defaults apply to keys missing from the file and differ from the member initialisers for
// gusture (0 against 1) and recTime (800 against 1000).
constexpr SettingKey kKeys[] = {
    {"StartupPage", "0", &SettingData::startupPage},
    {"ReturnPage", "0", &SettingData::returnPage},
    {"Gusture", "0", &SettingData::gusture},
    {"RecordSound", "0", &SettingData::recordSound},
    {"AutoSaveTime", "5", &SettingData::autoSaveTime},
    {"RecTime", "800", &SettingData::recTime},
    {"RecLanguage", "", nullptr},
};

} // namespace

void SettingData::Load(const QString& path)
{
    IniFile file;
    if (!file.Read(path))
        file.SetText(QString());
    for (const SettingKey& k : kKeys) {
        // The default depends on this flag, not on the text being empty.
        bool found = false;
        QString text = file.Value(kSection, QLatin1String(k.key), &found);
        if (!found)
            text = QLatin1String(k.defaultText);
        if (k.number)
            this->*k.number = ParseLongPrefix(text);
        else
            recLanguage = text;
    }
}

bool SettingData::Save(const QString& path) const
{
    IniFile file;
    // The current content is read first so that SetValue changes it in place. If the folder or the
    // read fails, nothing is written.
    if (!CreateFolderPath(GetFolderFromPath(path)) || !file.Read(path))
        return false;
    for (const SettingKey& k : kKeys)
        file.SetValue(kSection, QLatin1String(k.key), k.number ? FormatIntQ(this->*k.number) : recLanguage);
    return file.Write(path);
}

QString GetSettingsPath()
{
    return JoinPath(JoinPath(GetMyDocumentsFolder(), QStringLiteral("Plumix")), QStringLiteral("Setting.ini"));
}

void SettingData::TakeFromDialog(int32_t startup, int32_t returnTo, int32_t gesture, int32_t record,
                                 const QString& minutes)
{
    startupPage = startup;
    returnPage = returnTo;
    gusture = gesture;
    recordSound = record;
    bool isNumber = false;
    // " 10 " gives 10, while "0", "-3", "5x" and an empty text leave autoSaveTime unchanged.
    const int typed = minutes.trimmed().toInt(&isNumber);
    if (isNumber && typed > 0)
        autoSaveTime = typed;
}
