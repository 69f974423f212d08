/*
 * Keeps two XML files in step: the user profiles and the custom keys with their show marks. Each
 * operation loads its file through the Find functions, which prefer the user's copy, and writes
 * through SaveToUserData. Users and KeyRecords return wrappers around nodes of the loaded
 * document, so an edit made through them is what the next save writes. ShowKey and HideKey change
 * the key file and then copy its state into the current profile; ApplyKeys goes the other way,
 * from a profile to the key file.
 */
#include "platform/UserConfig.h"

#include "platform/CXmlDocumentWrapper.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <vector>

namespace {

const QString kUserConfigPath = QStringLiteral("UI/UserConfig.xml");
const QString kCustomToolBarPath = QStringLiteral("UI/CustomToolBar.xml");
const QString kDefaultFolder = QStringLiteral("DadidIruda");
const QString kUserElement = QStringLiteral("User");
// Counted from 0, so a record needs at least 11 attributes to have a show value.
constexpr int kShowAttribute = 10;

// Saves the document to the user's data folder, making the folder first.
bool SaveToUserData(CXmlDocumentWrapper& document, const QString& relative)
{
    const QString path = WritableUserDataFile(relative);
    QDir().mkpath(QFileInfo(path).path());
    return document.Save(path);
}

// Every "User" element of the root, in order.
std::vector<CXmlNodeWrapper> Users(const XmlNodePtr& root)
{
    std::vector<CXmlNodeWrapper> users;
    const CXmlNodeWrapper parent(root);
    for (int i = 0; i < parent.NumNodes(); ++i) {
        const XmlNodePtr node = parent.GetNode(i);
        if (node && node->IsElement() && node->Name() == kUserElement)
            users.emplace_back(node);
    }
    return users;
}

// The key records of the custom-keys file: the children of the root's first child.
std::vector<CXmlNodeWrapper> KeyRecords(const XmlNodePtr& root)
{
    std::vector<CXmlNodeWrapper> keys;
    const CXmlNodeWrapper list(CXmlNodeWrapper(root).GetNode(0));
    for (int i = 0; i < list.NumNodes(); ++i) {
        const XmlNodePtr node = list.GetNode(i);
        if (node && node->IsElement())
            keys.emplace_back(node);
    }
    return keys;
}

// Runs edit on the custom-keys records and saves the file; nothing when it cannot be read.
void EditKeys(const std::function<void(std::vector<CXmlNodeWrapper>&)>& edit)
{
    CXmlDocumentWrapper document;
    if (!document.Load(FindCustomToolBarFile()))
        return;
    std::vector<CXmlNodeWrapper> keys = KeyRecords(document.GetRootElement());
    edit(keys);
    SaveToUserData(document, kCustomToolBarPath);
}

int KeyId(const CXmlNodeWrapper& key)
{
    return ParseLongPrefix(key.GetAttribValue(1));
}

// "show" is read by position: on a record short of the image names it would land where an
// image name is read, so such a record (never shown anyway) is left as it is.
void SetShow(CXmlNodeWrapper& key, bool show)
{
    // With exactly 10 attributes a new show lands at position 10, where ShownKeysText reads it;
    // with 9 it would land at 9.
    if (key.NumAttributes() >= kShowAttribute)
        key.SetAttribute(QStringLiteral("show"), show ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

QString WritableUserDataFile(const QString& relative)
{
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), relative);
}

QString FindUserDataFile(const QString& relative)
{
    // Once a user copy exists it replaces the installed file as a whole; the two are not merged.
    const QString userCopy = WritableUserDataFile(relative);
    if (QFileInfo(userCopy).isFile())
        return userCopy;
    return JoinPath(GetProgramFolder(), relative);
}

QString FindUserConfigFile()
{
    return FindUserDataFile(kUserConfigPath);
}

QString FindCustomToolBarFile()
{
    return FindUserDataFile(kCustomToolBarPath);
}

QString ShownKeysText()
{
    QString text;
    CXmlDocumentWrapper document;
    if (!document.Load(FindCustomToolBarFile()))
        return text;
    for (const CXmlNodeWrapper& key : KeyRecords(document.GetRootElement())) {
        // Keys 3 and 12 shown give "3_12_"; GetUserKeys relies on the closing "_" when it drops
        // the last piece.
        if (key.NumAttributes() > kShowAttribute && key.GetAttribValue(kShowAttribute) == QLatin1String("1"))
            text += QString::number(KeyId(key)) + QLatin1Char('_');
    }
    return text;
}

void UserConfig::Load()
{
    filePath = FindUserConfigFile();
    defaultPath = kDefaultFolder;
    CXmlDocumentWrapper document;
    if (document.Load(filePath))
        currentName = CXmlNodeWrapper(document.GetRootElement()).GetAttribValue(0);
}

QStringList UserConfig::GetUserNames() const
{
    QStringList names;
    CXmlDocumentWrapper document;
    if (document.Load(FindUserConfigFile())) {
        for (const CXmlNodeWrapper& user : Users(document.GetRootElement()))
            names << user.GetAttribValue(0);
    }
    return names;
}

int UserConfig::GetCurrentUserIndex() const
{
    const int index = int(GetUserNames().indexOf(currentName));
    return index < 0 ? 0 : index;
}

bool UserConfig::IsUserName(const QString& name) const
{
    return GetUserNames().contains(name);
}

QString UserConfig::GetDefaultPath()
{
    CXmlDocumentWrapper document;
    if (document.Load(FindUserConfigFile())) {
        for (const CXmlNodeWrapper& user : Users(document.GetRootElement())) {
            if (user.GetAttribValue(0) == currentName) {
                defaultPath = user.GetAttribValue(1);
                break;
            }
        }
    }
    // defaultPath keeps the stored form: the default folder name is turned into a full path only
    // on return, so the next call can recognise it again.
    if (defaultPath == kDefaultFolder)
        return JoinPath(GetMyDocumentsFolder(), kDefaultFolder);
    return defaultPath;
}

QList<int> UserConfig::GetUserKeys(const QString& name) const
{
    QList<int> keys;
    CXmlDocumentWrapper document;
    if (!document.Load(FindUserConfigFile()))
        return keys;
    for (const CXmlNodeWrapper& user : Users(document.GetRootElement())) {
        if (user.GetAttribValue(0) != name)
            continue;
        // split gives at least one piece even for an empty text, so removeLast has something to
        // remove: "3_12_" splits into "3", "12" and "" and leaves two keys, while "12" without its
        // "_" leaves none.
        QStringList pieces = user.GetAttribValue(2).split(QLatin1Char('_'));
        pieces.removeLast(); // what follows the last "_" is no key
        for (const QString& piece : pieces)
            keys << ParseLongPrefix(piece);
        break;
    }
    return keys;
}

void UserConfig::SetCurrentUser(const QString& name)
{
    // The name changes in memory even when the file cannot be loaded, and it is not checked
    // against the profiles; IsUserName does that.
    currentName = name;
    CXmlDocumentWrapper document;
    if (!document.Load(FindUserConfigFile()))
        return;
    CXmlNodeWrapper(document.GetRootElement()).SetAttribute(QStringLiteral("CurName"), name);
    SaveToUserData(document, kUserConfigPath);
}

bool UserConfig::AddUser(const QString& name, const QString& path)
{
    // Blanks are trimmed only for this test: the name is compared and stored as given, so " Ann"
    // and "Ann" are two profiles.
    if (name.trimmed().isEmpty())
        return false;
    CXmlDocumentWrapper document;
    if (!document.Load(FindUserConfigFile()))
        return false;
    const XmlNodePtr root = document.GetRootElement();
    for (const CXmlNodeWrapper& user : Users(root)) {
        if (user.GetAttribValue(0) == name)
            return false;
    }
    // NumNodes as the index puts the new element after the others, which keeps the order of
    // creation that GetUserNames and GetCurrentUserIndex report.
    CXmlNodeWrapper user(CXmlNodeWrapper(root).InsertNode(CXmlNodeWrapper(root).NumNodes(), kUserElement));
    // Attributes in the order the readers take them by position.
    user.SetAttribute(QStringLiteral("Name"), name);
    user.SetAttribute(QStringLiteral("DefPath"), path);
    user.SetAttribute(QStringLiteral("Keys"), ShownKeysText());
    return SaveToUserData(document, kUserConfigPath);
}

void UserConfig::SaveShownKeys()
{
    CXmlDocumentWrapper document;
    if (!document.Load(FindUserConfigFile()))
        return;
    for (CXmlNodeWrapper& user : Users(document.GetRootElement())) {
        if (user.GetAttribValue(0) == currentName) {
            user.SetAttribute(QStringLiteral("Keys"), ShownKeysText());
            SaveToUserData(document, kUserConfigPath);
            return;
        }
    }
}

void UserConfig::ShowKey(int id)
{
    // EditKeys has to save before SaveShownKeys runs, because that reads the show marks back from
    // the file; in the other order the profile would keep the state before this change.
    EditKeys([id](std::vector<CXmlNodeWrapper>& keys) {
        for (CXmlNodeWrapper& key : keys) {
            if (KeyId(key) == id)
                SetShow(key, true);
        }
    });
    SaveShownKeys();
}

void UserConfig::HideKey(int id)
{
    EditKeys([id](std::vector<CXmlNodeWrapper>& keys) {
        for (CXmlNodeWrapper& key : keys) {
            if (KeyId(key) == id)
                SetShow(key, false);
        }
    });
    SaveShownKeys();
}

void UserConfig::ApplyKeys(const QString& name)
{
    // The profiles are left alone, so showing another user's keys does not overwrite the current
    // user's list. A name without keys, or one no profile has, sets show to 0 on every record that
    // can take it.
    const QList<int> shown = GetUserKeys(name);
    EditKeys([&shown](std::vector<CXmlNodeWrapper>& keys) {
        for (CXmlNodeWrapper& key : keys)
            SetShow(key, shown.contains(KeyId(key)));
    });
}

void UserConfig::DeleteUser(const QString& name)
{
    if (name == QLatin1String(kBuiltInUser))
        return;
    CXmlDocumentWrapper document;
    if (!document.Load(FindUserConfigFile()))
        return;
    CXmlNodeWrapper root(document.GetRootElement());
    for (const CXmlNodeWrapper& user : Users(root.GetInterface())) {
        if (user.GetAttribValue(0) == name) {
            root.RemoveNode(user.GetInterface());
            // The removal is saved before SetCurrentUser, which loads the file afresh and writes
            // CurName into it; the other way round, this older document would overwrite the new
            // name.
            SaveToUserData(document, kUserConfigPath);
            SetCurrentUser(QString::fromLatin1(kBuiltInUser));
            return;
        }
    }
}
