#pragma once
// The user profiles of "UI/UserConfig.xml": the current user's name (root attribute 0
// "CurName") and, per "User" element, attribute 0 "Name" and attribute 1 "DefPath", the
// folder where that user's board documents are saved. Attributes are read by position.
// The copy under the user's data folder is read first (the program folder is read-only once
// installed); the program folder's copy otherwise.
//
// Only what the board document needs so far: the current user's default folder.

#include "platform/XmlTree.h"

#include <QString>

class UserConfig {
public:
    // Finds and reads the file once, keeping its profiles for GetDefaultPath; without a
    // file the name stays empty.
    void Load();
    // The current user's "DefPath"; "DadidIruda" (the value before any profile is read,
    // and the value of a user who kept the default) means that folder under the documents
    // folder. The last path found stays when no user has the current name.
    QString GetDefaultPath();

    const QString& GetCurrentName() const { return currentName; }
    const QString& GetFilePath() const { return filePath; }

private:
    QString currentName;
    QString defaultPath = QStringLiteral("DadidIruda");
    QString filePath;
    XmlNodePtr root; // the profiles as Load read them; null without a file
};

// "<user data folder>/UI/UserConfig.xml" when it exists, else the program folder's.
QString FindUserConfigFile();
