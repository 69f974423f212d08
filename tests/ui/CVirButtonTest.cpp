/*
 * Draws buttons onto a small white canvas and tells from one pixel which picture was used. Plain
 * one-colour PNG files are written to a temporary folder and their paths handed to a button, which
 * then draws itself through a painter. A button is given its place with Init and its pictures with
 * SetImages before a state is chosen and drawn.
 */
#include "ui/CVirButton.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the path of a 10x10 picture, as large as the buttons' rectangle. The file lasts only as
// long as dir, so dir must outlive the drawing.
QString WritePicture(const QTemporaryDir& dir, const char* name, QRgb colour)
{
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = dir.filePath(QString::fromLatin1(name));
    picture.save(path, "PNG");
    return path;
}

QRgb CentreAfterDrawing(CVirButton& button)
{
    QImage canvas(30, 30, QImage::Format_ARGB32_Premultiplied);
    // None of the test pictures is white, so a button that draws nothing at its centre fails the
    // comparison.
    canvas.fill(Qt::white);
    QPainter g(&canvas);
    button.Draw(g);
    g.end();
    // The buttons cover (10, 10) to (20, 20), so this is their middle; a picture grown by 2 px
    // still has its plain colour here.
    return canvas.pixel(15, 15);
}

} // namespace

// Each look shows its own picture, read when the look is first drawn; a look whose picture is
// missing shows the normal picture (the pressed one grown by 2 px).
TEST(CVirButton, EachLookShowsItsOwnPicture)
{
    QTemporaryDir dir;
    const QString normal = WritePicture(dir, "n.png", 0xFF0000FF);
    const QString pressed = WritePicture(dir, "p.png", 0xFF00FF00);
    const QString selected = WritePicture(dir, "s.png", 0xFFFF0000);
    const QString fourth = WritePicture(dir, "f.png", 0xFF808080);
    const QString missing = dir.filePath(QStringLiteral("none.png"));
    struct LookCase { const char* what; int state; bool enabled; bool ownPictures; QRgb centre; };
    const LookCase cases[] = {
        {"normal", kButtonNormal, true, true, 0xFF0000FF},
        {"pressed", kButtonPressed, true, true, 0xFF00FF00},
        {"selected", kButtonSelected, true, true, 0xFFFF0000},
        {"unavailable", kButtonNormal, false, true, 0xFF808080},
        {"pressed without its picture", kButtonPressed, true, false, 0xFF0000FF},
        {"selected without its picture", kButtonSelected, true, false, 0xFF0000FF},
        {"unavailable without its picture", kButtonNormal, false, false, 0xFF0000FF},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        CVirButton button;
        button.Init(QStringLiteral("b"), CRect(10, 10, 20, 20), 1);
        if (c.ownPictures)
            button.SetImages(normal, pressed, selected, fourth);
        else
            button.SetImages(normal, missing, missing, missing);
        button.ResetState(c.state);
        button.SetEnabled(c.enabled);
        EXPECT_EQ(CentreAfterDrawing(button), c.centre);
        // The first drawing may have to read the picture; the second must give the same result
        // once it has been read.
        EXPECT_EQ(CentreAfterDrawing(button), c.centre) << "drawn again";
    }
}

// New pictures given to a button replace the ones it showed, also for looks drawn before.
TEST(CVirButton, NewPicturesReplaceTheOldOnes)
{
    QTemporaryDir dir;
    const QString blue = WritePicture(dir, "b.png", 0xFF0000FF);
    const QString green = WritePicture(dir, "g.png", 0xFF00FF00);
    const QString red = WritePicture(dir, "r.png", 0xFFFF0000);
    CVirButton button;
    button.Init(QStringLiteral("b"), CRect(10, 10, 20, 20), 1);
    button.SetImages(blue, green, green, green);
    button.ResetState(kButtonSelected);
    // This drawing makes the button read the green picture, so one kept past the next SetImages
    // would show up as green. The state is not set again: the selected look must survive the
    // change.
    EXPECT_EQ(CentreAfterDrawing(button), 0xFF00FF00u);
    button.SetImages(blue, red, red, red);
    EXPECT_EQ(CentreAfterDrawing(button), 0xFFFF0000u);
}
