// The teacher's tools: desktop entries started from their command as a program and its
// arguments, never through a shell.
#include "exchange/CAuxiliaryTools.h"

#include "tests/exchange/ResourceFixture.h"

TEST(ReadDesktopEntryCommand, TheProgramAndItsArgumentsAsTheEntryQuotesThem)
{
    struct Case { const char* what; QByteArray bytes; QStringList command; };
    const Case cases[] = {
        {"a program alone", "[Desktop Entry]\nType=Application\nName=Calc\nExec=xcalc\n", {"xcalc"}},
        {"arguments, field codes left out",
         "[Desktop Entry]\nType=Application\nExec=/usr/bin/viewer --new-window %U\n", {"/usr/bin/viewer", "--new-window"}},
        {"quoted words stay whole, no shell reads them",
         "[Desktop Entry]\nType=Application\nExec=\"/opt/my tools/draw\" \"a;b $(rm -rf ~)\" 100%%\n",
         {"/opt/my tools/draw", "a;b $(rm -rf ~)", "100%"}},
        {"an escaped quote", "[Desktop Entry]\nType=Application\nExec=say \"he said \\\"hi\\\"\"\n", {"say", "he said \"hi\""}},
        {"a link is no application", "[Desktop Entry]\nType=Link\nURL=https://example.org\n", {}},
        {"a hidden entry", "[Desktop Entry]\nType=Application\nHidden=true\nExec=xcalc\n", {}},
        {"another group's Exec", "[Desktop Action New]\nExec=rm -rf ~\n[Desktop Entry]\nType=Application\n", {}},
        {"no group", "Type=Application\nExec=xcalc\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadDesktopEntryCommand(c.bytes), c.command);
    }
}

class ToolsTest : public ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RecordLaunches();
        Put(QStringLiteral("AuxiliaryToolsRes/Calculator.desktop"),
            "[Desktop Entry]\nType=Application\nName=Calculator\nExec=xcalc -rpn\n");
        Put(QStringLiteral("AuxiliaryToolsRes/Setup.exe"), "MZ");
        Put(QStringLiteral("AuxiliaryToolsRes/Viewer.lnk"), "L");
        list.SetSink(&sink, nullptr);
        list.SetRect(25, 29, 1225, 130);
        list.Reload();
    }

    RecordingSink sink;
    CAuxiliaryTools list;
};

TEST_F(ToolsTest, DesktopEntriesAreTheToolsAndAPressStartsOne)
{
    ASSERT_EQ(list.GetItemCount(), 1); // Windows programs and shortcuts mean nothing here
    const QPoint tool = list.GetItemRect(0).ToQRect().center();
    list.OnMouseDown(tool.x(), tool.y());
    list.OnMouseUp(tool.x(), tool.y());
    EXPECT_EQ(launched, QStringList{QStringLiteral("xcalc -rpn")});
    list.OnMouseDown(tool.x() + 300, tool.y()); // an empty cell starts nothing
    EXPECT_EQ(launched.size(), 1);
}
