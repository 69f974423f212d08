#include "platform/ScreenImageStock.h"

#include <gtest/gtest.h>
#include <vector>

// Whatever was prepared, a taken picture has the size and format asked for, is writable and
// is no other picture's: the board draws into each on its own.
TEST(ScreenImageStock, TakenPicturesAreSeparateAndOfTheSizeAskedFor)
{
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    const QSize screen(64, 48), other(30, 20);
    PrepareScreenImages(screen, kFormat, 2);
    struct TakeCase { const char* what; QSize size; QImage::Format format; };
    const TakeCase cases[] = {
        {"another size", other, kFormat},
        {"another format", screen, QImage::Format_RGB32},
        {"prepared", screen, kFormat},
        {"prepared", screen, kFormat},
        {"more than prepared", screen, kFormat},
    };
    std::vector<QImage> taken;
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image = TakeScreenImage(c.size, c.format);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), c.format);
        image.fill(0xFF000000u | uint(taken.size() + 1));
        taken.push_back(image);
    }
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i].pixel(3, 3) & 0xFF, i + 1) << "picture " << i << " kept what was written into it";

    // Prepared again and released untaken: a later take still gets a picture.
    PrepareScreenImages(screen, kFormat, 1);
    PrepareScreenImages(screen, kFormat, 1);
    ReleaseScreenImages();
    EXPECT_EQ(TakeScreenImage(screen, kFormat).size(), screen);
}
