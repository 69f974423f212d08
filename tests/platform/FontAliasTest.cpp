// The shipped fontconfig aliases give the stored family names the same faces everywhere.
#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

TEST(FontAlias, StoredFamiliesResolveToTheShippedFaces)
{
    struct Case { const char* stored; const char* face; };
    // UTF-8: the regular-script face of the stroke-order characters has a Chinese name.
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Tahoma", "DejaVu Sans"},
        {"楷体_GB2312", "AR PL KaitiM GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QFont font(QString::fromUtf8(c.stored));
        font.setPixelSize(20);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.face));
    }
}
