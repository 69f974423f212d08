// The shipped fontconfig aliases give the stored family names the same faces everywhere.
#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

TEST(FontAlias, StoredFamiliesResolveToTheShippedFaces)
{
    struct Case { const char* stored; const char* face; };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Tahoma", "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QFont font(QString::fromLatin1(c.stored));
        font.setPixelSize(20);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.face));
    }
}
