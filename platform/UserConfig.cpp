#include "platform/UserConfig.h"

#include "platform/CXmlDocumentWrapper.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kRelativePath = QStringLiteral("UI/UserConfig.xml");
const QString kDefaultFolder = QStringLiteral("DadidIruda");

} // namespace

QString FindUserConfigFile()
{
    const QString userCopy =
        JoinPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), kRelativePath);
    if (QFileInfo(userCopy).isFile())
        return userCopy;
    return JoinPath(GetProgramFolder(), kRelativePath);
}

void UserConfig::Load()
{
    filePath = FindUserConfigFile();
    defaultPath = kDefaultFolder;
    CXmlDocumentWrapper document;
    root = document.Load(filePath) ? document.GetRootElement() : nullptr;
    currentName = CXmlNodeWrapper(root).GetAttribValue(0);
}

QString UserConfig::GetDefaultPath()
{
    const CXmlNodeWrapper users(root);
    for (int i = 0; i < users.NumNodes(); ++i) {
        CXmlNodeWrapper user(users.GetNode(i));
        const XmlNodePtr node = user.GetInterface();
        if (!node || !node->IsElement() || node->Name() != QLatin1String("User"))
            continue;
        if (user.GetAttribValue(0) == currentName) {
            defaultPath = user.GetAttribValue(1);
            break;
        }
    }
    if (defaultPath == kDefaultFolder)
        return JoinPath(GetMyDocumentsFolder(), kDefaultFolder);
    return defaultPath;
}
