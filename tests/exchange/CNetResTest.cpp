// The web links: Internet shortcuts listed by their name, opened in the browser by a press,
// never run.
#include "exchange/CNetRes.h"

#include "tests/exchange/ResourceFixture.h"

TEST(ReadInternetShortcut, TheAddressOfTheUrlLine)
{
    struct Case { const char* what; QByteArray bytes; QString address; };
    // Both line endings are accepted, and "url = " shows that the key's case and the spaces around
    // the sign do not matter. The shortcut's own section wins over an earlier one, and another
    // section counts only when it is absent. "C:" looks like a scheme but is refused.
    const Case cases[] = {
        {"a plain shortcut", "[InternetShortcut]\r\nURL=https://example.org/a\r\n", "https://example.org/a"},
        {"its own section first", "[Other]\nURL=https://a.org\n[InternetShortcut]\nIconIndex=0\nurl = https://b.org\n", "https://b.org"},
        {"any section when it has none", "[Other]\nURL=mailto:t@example.org\n", "mailto:t@example.org"},
        {"a drive path is no address", "[InternetShortcut]\nURL=C:\\tools\\run.exe\n", ""},
        {"a bare name is no address", "[InternetShortcut]\nURL=lesson\n", ""},
        {"no URL line", "[InternetShortcut]\nIconFile=x\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadInternetShortcut(c.bytes), c.address);
    }
}

// Three shortcuts that differ in what should happen to them: an ordinary one, one with a script
// address, and one with its suffix in capitals.
class NetResTest : public ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Has to come before any press, as the tests read from launched what a press would have
        // opened.
        RecordLaunches();
        Put(QStringLiteral("NetRes/News.url"), "[InternetShortcut]\r\nURL=https://news.example.org/\r\n");
        Put(QStringLiteral("NetRes/Script.url"), "[InternetShortcut]\r\nURL=javascript:alert(1)\r\n");
        Put(QStringLiteral("NetRes/Upper.URL"), "[InternetShortcut]\r\nURL=https://upper.example.org/\r\n");
        list.SetSink(&sink, nullptr);
        list.SetRect(25, 29, 1225, 130);
        list.Reload();
    }
    void Press(QPoint p)
    {
        list.OnMouseDown(p.x(), p.y());
        list.OnMouseUp(p.x(), p.y());
    }

    RecordingSink sink;
    CNetRes list;
};

TEST_F(NetResTest, OnlyUrlFilesAreListed)
{
    // News.url and Script.url. The suffix is matched by case, so Upper.URL stays out, while a
    // script address does not keep a shortcut from being listed.
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_TRUE(list.PathOf(0).endsWith(QLatin1String("News.url")));
}

TEST_F(NetResTest, APressOnALinkOpensItsAddressAndAnEmptyCellNothing)
{
    Press(list.GetItemRect(0).ToQRect().center());
    EXPECT_EQ(launched, QStringList{QStringLiteral("xdg-open https://news.example.org/")});
    // Emptied so that the checks below see only what the later presses open.
    launched.clear();
    // The selection stays on the first link here, so a list that opened whatever is selected would
    // launch it again.
    Press(QPoint(list.GetItemRect(1).right + 100, 60)); // beside the links, the first still selected
    EXPECT_TRUE(launched.isEmpty());
    // The second link is Script.url: the address is refused when it is pressed, not when the list
    // is filled.
    Press(list.GetItemRect(1).ToQRect().center()); // an address of no web scheme is not opened
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(NetResTest, TheDeleteIconDeletesTheShortcutAfterAskingAndOpensNothing)
{
    const QPoint link = list.GetItemRect(0).ToQRect().center();
    // Selects the link so that its delete icon can be pressed. This also opens it, hence the
    // clearing that follows.
    Press(link);
    launched.clear();
    const CRect r = list.GetItemRect(0);
    Press(QPoint(r.right - 15, r.bottom - 15));
    EXPECT_EQ(sink.questions.size(), 1u);
    // The press and release on the icon must not count as a press on the link beneath it.
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Shipped(QStringLiteral("NetRes/News.url"))));
    EXPECT_EQ(list.GetItemCount(), 1);
}
