#pragma once
// The user profiles of "UI/UserConfig.xml": the current user's name (root attribute 0
// "CurName") and, per "User" element in the order of creation, attribute 0 "Name",
// attribute 1 "DefPath" (the folder where that user's board documents are saved) and
// attribute 2 "Keys" (the ids of the user's custom keys, each followed by "_"). Attributes
// are read by position and written by name. The profile "Administer" is built in: it is
// never deleted and becomes current when the current profile is.
//
// The custom keys themselves are the buttons of "UI/CustomToolBar.xml"; their attribute 10
// "show" says whether a key stands on the custom-keys bar.
//
// Both files are read from the user's data folder first (the program folder is read-only
// once installed), else from the program folder, and always written to the user's data
// folder. Every operation opens the file, works on it and saves it when it changed
// something, so two holders never work on stale copies; between operations only the three
// fields below are kept. A file that cannot be read changes nothing and gives empty lists.

#include <QList>
#include <QString>
#include <QStringList>

class UserConfig {
public:
    static constexpr const char* kBuiltInUser = "Administer";

    // Sets the file path and the default path, and reads the current name.
    void Load();
    QStringList GetUserNames() const;
    // The first user with the current name; 0 when none has it.
    int GetCurrentUserIndex() const;
    // Exact, case-sensitive.
    bool IsUserName(const QString& name) const;
    // The current user's "DefPath"; "DadidIruda" (the value before any profile is read, and
    // the value of a user who kept the default) means that folder under the documents
    // folder. The last path found stays when no user has the current name.
    QString GetDefaultPath();
    // The ids of the user's "Keys", split at each "_"; text after the last "_" is ignored.
    QList<int> GetUserKeys(const QString& name) const;

    void SetCurrentUser(const QString& name);
    // A new profile whose keys are the keys shown now. False, nothing added, for a name that
    // is empty or only blanks, or that a user already has.
    bool AddUser(const QString& name, const QString& path);
    // The keys shown now become the current user's "Keys".
    void SaveShownKeys();
    void ShowKey(int id);
    void HideKey(int id);
    // Shows exactly the user's keys on the bar.
    void ApplyKeys(const QString& name);
    // Nothing for the built-in user or a name no user has; otherwise the profile goes and
    // the built-in user becomes current.
    void DeleteUser(const QString& name);

    const QString& GetCurrentName() const { return currentName; }
    const QString& GetFilePath() const { return filePath; }

private:
    QString currentName;
    QString defaultPath = QStringLiteral("DadidIruda");
    QString filePath;
};

// "<user data folder>/<relative>" when it exists, else "<program folder>/<relative>".
QString FindUserDataFile(const QString& relative);
// Where a file of the program folder is written: "<user data folder>/<relative>".
QString WritableUserDataFile(const QString& relative);
QString FindUserConfigFile();
QString FindCustomToolBarFile();
// The ids of the custom-keys buttons whose "show" is 1, each followed by "_".
QString ShownKeysText();
