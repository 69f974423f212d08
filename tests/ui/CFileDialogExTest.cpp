/*
 * Covers the file dialog from its filter text to the paths it returns, and the thumbnails and
 * icons shown in it. The dialog is run for real: a helper queues the input, starts the modal loop
 * and ends it if nothing else does, while a second helper types a name and presses the accept
 * button. The rest concerns files whose reading could block, such as pipes. For those, thumbnails
 * must be refused and file kinds told without opening the file, so the checks run with time
 * limits.
 */
#include "ui/CFileDialogEx.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

// The picture filter of the board's "insert pictures" command, stray blanks and all.
const char kPictureFilter[] =
    "(Graphics file)|*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.emf;*.png;*.wmf;\t\t   |(*.bmp)|*.bmp|(*.jpg)|*.jpg|"
    "(*.gif)|*.gif|(*.tif)|*.tif|(*.emf)\t\t   |*.emf|(*.png)|*.png|(*.wmf)|*.wmf||";

// The filter text holds pairs of description and patterns separated by bars, with semicolons
// between patterns and two bars at the end. Eight pairs are expected from the picture filter. The
// blanks after its first pattern list must not become a ninth pattern, and those after the (*.emf)
// description must be trimmed.
TEST(ParseFileFilter, KeepsDescriptionsAndSplitsPatterns)
{
    const auto entries = ParseFileFilter(QString::fromLatin1(kPictureFilter));
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0], (FileFilterEntry{QStringLiteral("(Graphics file)"),
                                           {"*.bmp", "*.jpg", "*.jpeg", "*.gif", "*.tif", "*.emf", "*.png", "*.wmf"}}));
    EXPECT_EQ(entries[5], (FileFilterEntry{QStringLiteral("(*.emf)"), {"*.emf"}}));
    // The form Qt wants: the description, then the patterns in brackets with spaces between them.
    EXPECT_EQ(NameFilterOf(entries[0]),
              QStringLiteral("(Graphics file) (*.bmp *.jpg *.jpeg *.gif *.tif *.emf *.png *.wmf)"));

    const auto documents = ParseFileFilter(QStringLiteral("tavdoc Files (*.tavdoc)|*.tavdoc||"));
    ASSERT_EQ(documents.size(), 1u);
    // The description already contains brackets and a pattern of its own. It is kept whole and not
    // taken apart.
    EXPECT_EQ(documents[0], (FileFilterEntry{QStringLiteral("tavdoc Files (*.tavdoc)"), {"*.tavdoc"}}));
    EXPECT_TRUE(ParseFileFilter(QString()).empty());
}

// Runs the dialog and gives it input once it shows.
int RunWith(CFileDialogEx& dialog, const std::function<void()>& input)
{
    // Both timers must be set before DoModal, which does not return until the dialog ends. The
    // second one is a guard: after 5 seconds it records a failure and cancels, so a stuck dialog
    // cannot hang the test run. Both are tied to the dialog, so they die with it and cannot fire
    // in a later test.
    QTimer::singleShot(50, &dialog, input);
    QTimer::singleShot(5000, &dialog, [&dialog] {
        ADD_FAILURE() << "the dialog did not end";
        dialog.reject();
    });
    return dialog.DoModal();
}

// Finds the widgets by the object names that Qt's own file dialog gives them. The ASSERT macros
// return from this function only, which must therefore be void; if one fails, the dialog stays
// open until RunWith's guard ends it.
void TypeAndAccept(CFileDialogEx& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    // The dialog has a Save or an Open button depending on its mode, so the one to press is chosen
    // by that mode.
    QPushButton* accept = buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                       : QDialogButtonBox::Open);
    ASSERT_NE(accept, nullptr);
    accept->click();
}

TEST(CFileDialogEx, SaveAddsTheDefaultExtensionAndShowsTheDescription)
{
    QTemporaryDir dir;
    // The first argument false makes this a dialog for saving; the other tests pass true for
    // opening. The third gives both the starting folder and the suggested name.
    CFileDialogEx dialog(false, QStringLiteral("tavdoc"), dir.filePath(QStringLiteral("2013-9-23-8-5-0")),
                         kOfnHideReadOnly, QStringLiteral("tavdoc Files (*.tavdoc)|*.tavdoc||"), nullptr);
    QString shownFilter, shownName;
    // The texts are copied while the dialog is showing and compared after it has ended. A widget
    // that is not found leaves its string empty, which fails the comparison.
    const int result = RunWith(dialog, [&] {
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            shownFilter = types->currentText();
        if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            shownName = edit->text();
        TypeAndAccept(dialog, QStringLiteral("lesson"));
    });
    EXPECT_EQ(result, kDialogOk);
    EXPECT_EQ(shownFilter, QStringLiteral("tavdoc Files (*.tavdoc)"));
    EXPECT_EQ(shownName, QStringLiteral("2013-9-23-8-5-0"));
    // The name was typed without an extension, so the default one is added and the result lies in
    // the starting folder.
    EXPECT_EQ(dialog.GetFullPath(), dir.filePath(QStringLiteral("lesson.tavdoc")));
}

TEST(CFileDialogEx, CancelChoosesNothing)
{
    QTemporaryDir dir;
    CFileDialogEx dialog(true, QStringLiteral("tavdoc"), dir.filePath(QStringLiteral("1")), kOfnHideReadOnly,
                         QStringLiteral("tavdoc Files (*.tavdoc)|*.tavdoc||"), nullptr);
    // Cancelling must leave no path behind, although the dialog was opened with a suggested name.
    EXPECT_EQ(RunWith(dialog, [&] { dialog.reject(); }), kDialogCancel);
    EXPECT_TRUE(dialog.GetFullPath().isEmpty());
    EXPECT_TRUE(dialog.GetPathNames().isEmpty());
}

TEST(CFileDialogEx, OpensInThumbnailsAndPicksSeveralPictures)
{
    QTemporaryDir dir;
    QImage red(200, 100, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("a.png"))));
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("b.png"))));

    CFileDialogEx dialog(true, QString(), dir.filePath(QStringLiteral("1")), kOfnAllowMultiSelect,
                         QString::fromLatin1(kPictureFilter), nullptr);
    bool iconMode = false;
    const int result = RunWith(dialog, [&] {
        auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        iconMode = list && list->viewMode() == QListView::IconMode;
        // Several names go into one field, each in quotes with a space between them, as Qt's file
        // dialog reads them.
        TypeAndAccept(dialog, QStringLiteral("\"a.png\" \"b.png\""));
    });
    EXPECT_TRUE(iconMode);
    ASSERT_EQ(result, kDialogOk);
    EXPECT_EQ(dialog.GetPathNames(),
              QStringList({dir.filePath(QStringLiteral("a.png")), dir.filePath(QStringLiteral("b.png"))}));

    // The thumbnail is the picture itself, scaled into the square.
    const QImage thumb = ThumbnailMaker::Make(dir.filePath(QStringLiteral("a.png")));
    // Asserted first, because the pixel read below needs a real image. That pixel is on the middle
    // row, whatever height the scaling gives.
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.width(), 96);
    EXPECT_EQ(QColor(thumb.pixel(48, thumb.height() / 2)), QColor(Qt::red));
}

TEST(CFileDialogEx, ThumbnailsArriveFromTheWorkerAndFilesThatMayBlockGetNone)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png")), empty = dir.filePath(QStringLiteral("empty.png")),
                  picture = dir.filePath(QStringLiteral("c.png"));
    // A pipe holds up whoever opens it for reading until a writer comes: none comes here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(WriteFileBytes(empty, QByteArray())); // as /proc shows its files
    QImage red(200, 100, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));
    // Both are refused on the file information alone, before anything is opened. That matters for
    // the pipe, where opening would already block.
    for (const QString& path : {pipe, empty})
        EXPECT_FALSE(ThumbnailMaker::MayRead(QFileInfo(path))) << path.toStdString();
    EXPECT_TRUE(ThumbnailMaker::MayRead(QFileInfo(picture)));

    ThumbnailMaker maker;
    int arrivals = 0;
    QObject::connect(&maker, &ThumbnailMaker::Arrived, [&] { ++arrivals; });
    // Find answers at once in both cases and returns a null image when it has nothing yet. For the
    // pipe that stays the answer, as the last check shows; for the picture the request sets the
    // work going.
    EXPECT_TRUE(maker.Find(QFileInfo(pipe)).isNull());
    EXPECT_TRUE(maker.Find(QFileInfo(picture)).isNull()) << "made on the worker, not while asked";
    // Asks again until the picture is there, for up to 5 seconds. Events are handled while
    // waiting, so the Arrived signal can come in from the worker.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maker.Find(QFileInfo(picture)).isNull(); }, 5000));
    EXPECT_GE(arrivals, 1);
    EXPECT_EQ(maker.Find(QFileInfo(picture)).width(), ThumbnailMaker::kThumbnailSize);
    EXPECT_TRUE(maker.Find(QFileInfo(pipe)).isNull());

    // The dialog over that folder answers at once.
    CFileDialogEx dialog(true, QString(), JoinPath(dir.path(), QStringLiteral("1")), 0,
                         QString::fromLatin1(kPictureFilter), nullptr);
    // The folder still holds the pipe. If listing it blocked the dialog, the input that cancels it
    // would not be handled.
    EXPECT_EQ(RunWith(dialog, [&] { dialog.reject(); }), kDialogCancel);
}

TEST(NameOnlyIconProvider, TellsKindsWithoutReadingFiles)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The kernel's message file is added only where this user may read it; elsewhere the pipe
    // alone makes the test.
    QStringList paths{pipe};
    // Reading /proc/kmsg waits for the next kernel message: it once froze the dialog.
    if (QFileInfo(QStringLiteral("/proc/kmsg")).isReadable())
        paths << QStringLiteral("/proc/kmsg");
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Asked on a thread of its own: a read that blocks would hold it, not the test.
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The flag and the result are shared by pointer and copied into the thread. If the
        // provider blocks, the test fails and returns while the thread is still stuck, and its
        // data must remain valid.
        auto kind = std::make_shared<QString>();
        std::thread([done, kind, path] {
            // Static, so that a thread still stuck in it does not depend on anything that ends
            // with the test.
            static NameOnlyIconProvider provider;
            *kind = provider.type(QFileInfo(path));
            provider.icon(QFileInfo(path));
            *done = true;
        }).detach();
        // The thread is detached and watched through the flag, since joining one that is blocked
        // would hang the test as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done->load(); }, 10000)) << "the provider read the file";
    }
    // A regular file is told by its name: its bytes are never looked at.
    const QString named = dir.filePath(QStringLiteral("photo.png"));
    // Name and content disagree on purpose: the bytes begin like a PDF, so a provider that looked
    // inside would not answer with the PNG kind.
    ASSERT_TRUE(WriteFileBytes(named, QByteArrayLiteral("%PDF-1.4\n")));
    // The expected text is taken from Qt's own MIME database, so the test does not depend on how
    // that description is worded.
    EXPECT_EQ(NameOnlyIconProvider().type(QFileInfo(named)),
              QMimeDatabase().mimeTypeForName(QStringLiteral("image/png")).comment());
}

} // namespace
