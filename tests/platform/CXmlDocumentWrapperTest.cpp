#include "platform/CXmlDocumentWrapper.h"

#include "platform/CXmlNodeWrapper.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CXmlDocumentWrapper, SaveWithoutAPathWritesBackToTheLoadedFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UserConfig.xml"));
    ASSERT_TRUE(WriteFileBytes(path, "<Users CurName=\"a\"><User Name=\"a\" DefPath=\"/d\"/></Users>"));

    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.Load(path));
    CXmlNodeWrapper root(document.GetRootElement());
    root.SetAttribute(QStringLiteral("CurName"), QStringLiteral("b"));
    CXmlNodeWrapper user(root.InsertNode(1, QStringLiteral("User")));
    user.SetAttribute(QStringLiteral("Name"), QStringLiteral("b"));
    ASSERT_TRUE(document.Save());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("UserConfig.xml")});

    CXmlDocumentWrapper reread;
    ASSERT_TRUE(reread.Load(path));
    CXmlNodeWrapper again(reread.GetRootElement());
    EXPECT_EQ(again.GetAttribValue(0), QStringLiteral("b"));
    ASSERT_EQ(again.NumNodes(), 2);
    EXPECT_EQ(CXmlNodeWrapper(again.GetNode(0)).GetAttribValue(1), QStringLiteral("/d"));
    EXPECT_EQ(CXmlNodeWrapper(again.GetNode(1)).GetAttribValue(0), QStringLiteral("b"));
}

TEST(CXmlDocumentWrapper, FailedLoadLeavesAnEmptyDocumentThatSavesNothing)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.xml"));
    ASSERT_TRUE(WriteFileBytes(good, "<a/>"));
    const QString paths[] = {
        TestDataPath(QStringLiteral("xml-unclosed-element.xml")),
        dir.filePath(QStringLiteral("missing.xml")),
        dir.path(),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(qPrintable(path));
        CXmlDocumentWrapper document;
        ASSERT_TRUE(document.Load(good));
        EXPECT_FALSE(document.Load(path));
        EXPECT_FALSE(document.GetRootElement());
        EXPECT_FALSE(document.Save()) << "no file to write back to";
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("good.xml")});
}

TEST(CXmlDocumentWrapper, SaveFailsWithoutARootOrAWritableFolder)
{
    QTemporaryDir dir;
    CXmlDocumentWrapper document;
    EXPECT_TRUE(document.IsValid());
    EXPECT_FALSE(document.Save(dir.filePath(QStringLiteral("empty.xml"))));
    ASSERT_TRUE(document.GetDocument()->AppendChild(XmlNode::MakeElement(QStringLiteral("r"))));
    EXPECT_FALSE(document.Save(dir.filePath(QStringLiteral("no/such/folder/a.xml"))));
    EXPECT_TRUE(document.Save(dir.filePath(QStringLiteral("a.xml"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.xml")});
}
