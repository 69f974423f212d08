/*
 * Checks how a touch frame's raw HID data becomes board commands: descriptors are searched for a
 * touch screen collection, 14-byte reports are turned into actions, and quick repeats are dropped.
 * The parsing tests work on byte arrays alone. The reader test builds a sys and a dev folder under
 * a temporary root, with FIFOs as device nodes, so that a report written by the test passes
 * through HidDigitizer's callback and then through the parser.
 */
#include "app/HidDigitizer.h"

#include "platform/Tick.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A touch screen's descriptor as such a frame reports it: the digitizer collection, then a
// vendor collection for its button reports.
const char* kTouchScreenDescriptor =
    "05 0D 09 04 A1 01 85 01 09 22 A1 02 09 42 15 00 25 01 75 01 95 01 81 02 C0 C0 "
    "06 00 FF 09 01 A1 01 85 02 09 01 75 08 95 0D 81 02 C0";
// A mouse: generic desktop page, usage 2.
const char* kMouseDescriptor = "05 01 09 02 A1 01 09 01 A1 00 05 09 19 01 29 03 C0 C0";

// Fills four places of an otherwise fixed 14-byte report: group at byte 4, control at 5, value at
// 6 and kind at 10. FrameReport(2, 34, 5, 1) gives 02 80 00 00 02 22 05 00 00 00 01 00 00 00,
// since 34 is hex 22.
QByteArray FrameReport(int group, int control, int value, int kind)
{
    QByteArray r = HexBytes("02 80 00 00 00 00 00 00 00 00 00 00 00 00");
    r[4] = char(group);
    r[5] = char(control);
    r[6] = char(value);
    r[10] = char(kind);
    return r;
}

} // namespace

TEST(HidDigitizer, FindsTheTouchScreenCollection)
{
    EXPECT_TRUE(IsTouchScreenDescriptor(HexBytes(kTouchScreenDescriptor)));
    EXPECT_FALSE(IsTouchScreenDescriptor(HexBytes(kMouseDescriptor)));
    // The usage given in full (page in the high half) counts too.
    EXPECT_TRUE(IsTouchScreenDescriptor(HexBytes("0B 04 00 0D 00 A1 01 C0")));
    // A physical collection is not an application collection.
    EXPECT_FALSE(IsTouchScreenDescriptor(HexBytes("05 0D 09 04 A1 00 C0")));
    // A descriptor cut inside an item ends the search without reading past it.
    EXPECT_FALSE(IsTouchScreenDescriptor(HexBytes("05 0D 09")));
    EXPECT_FALSE(IsTouchScreenDescriptor(QByteArray()));
}

TEST(HidDigitizer, FrameReportsFollowTheReportTable)
{
    using A = FrameAction;
    // A default FrameAction, written {} in the table, is what a report without a matching entry
    // must give.
    struct Case { const char* what; QByteArray report; FrameAction expected; };
    // The command is looked up, not copied from the value: value 21 happens to give command 21,
    // but 26 gives 22 and 5 gives 23.
    const Case cases[] = {
        {"calibration button", FrameReport(7, 30, 4, 0), {A::kCalibrate, 0, false}},
        {"right-click toggle", FrameReport(7, 31, 4, 0), {A::kToggleRightClick, 0, false}},
        {"button 30 with another value", FrameReport(1, 30, 6, 0), {A::kCommand, 901, true}},
        {"button 31 with another value", FrameReport(1, 31, 10, 0), {A::kCommand, 905, true}},
        {"button 32", FrameReport(1, 32, 7, 0), {A::kCommand, 802, true}},
        {"pan gesture end", FrameReport(2, 34, 9, 0), {A::kCommand, 24, true}},
        {"pan gesture", FrameReport(2, 34, 16, 1), {A::kCommand, 2, true}},
        {"lasso gesture", FrameReport(2, 34, 8, 1), {A::kCommand, 20, true}},
        {"spread zooms in", FrameReport(2, 46, 0, 1), {A::kZoomIn, 0, true}},
        {"pinch zooms out", FrameReport(2, 45, 0, 1), {A::kZoomOut, 0, true}},
        {"turn left", FrameReport(1, 15, 0, 1), {A::kRotateSelection, 15, true}},
        {"turn right", FrameReport(1, 14, 0, 1), {A::kRotateSelection, 14, true}},
        {"red pen", FrameReport(2, 34, 21, 1), {A::kCommand, 21, true}},
        {"black pen", FrameReport(2, 34, 26, 1), {A::kCommand, 22, true}},
        {"blue pen", FrameReport(2, 34, 5, 1), {A::kCommand, 23, true}},
        {"a gesture of an unknown value", FrameReport(2, 34, 99, 1), {}},
        {"kind 1 buttons are not kind 0 buttons", FrameReport(1, 30, 6, 1), {}},
        {"a report one byte short", FrameReport(2, 34, 5, 1).left(13), {}},
        {"another report id", HexBytes("01 80 00 00 02 22 05 00 00 00 01 00 00 00"), {}},
        {"second byte not 80", HexBytes("02 81 00 00 02 22 05 00 00 00 01 00 00 00"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseFrameReport(c.report), c.expected);
    }
}

TEST(HidDigitizer, RepeatGuardDropsCommandsWithin50ms)
{
    ScopedFakeTick tick(100000);
    // Sets the time of the last command; the result is ignored because it may depend on calls made
    // before this test. The second call, at 49 ms, is dropped, and the third, 50 ms after it,
    // passes.
    IsRepeatedCommand();
    tick.Advance(49);
    EXPECT_TRUE(IsRepeatedCommand());
    tick.Advance(50);
    EXPECT_FALSE(IsRepeatedCommand());
}

TEST(HidDigitizer, ReadsRecordedReportsOfTouchScreenNodesOnly)
{
    QTemporaryDir root;
    const QString sys = root.path() + QStringLiteral("/sys"), dev = root.path() + QStringLiteral("/dev");
    // A failed ASSERT in here leaves only the lambda, not the test.
    const auto addNode = [&](const char* node, const char* descriptor) {
        QDir().mkpath(sys + u'/' + node + QStringLiteral("/device"));
        QFile d(sys + u'/' + node + QStringLiteral("/device/report_descriptor"));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(HexBytes(descriptor));
        QDir().mkpath(dev);
        // A FIFO lets the test feed bytes to the reader as a device would, without hardware.
        ASSERT_EQ(::mkfifo(QFile::encodeName(dev + u'/' + node).constData(), 0600), 0);
    };
    addNode("hidraw0", kMouseDescriptor);
    addNode("hidraw1", kTouchScreenDescriptor);
    // hidraw2 lists a touch screen whose device node is missing: skipped without an error.
    QDir().mkpath(sys + QStringLiteral("/hidraw2/device"));
    QFile missing(sys + QStringLiteral("/hidraw2/device/report_descriptor"));
    ASSERT_TRUE(missing.open(QIODevice::WriteOnly));
    missing.write(HexBytes(kTouchScreenDescriptor));
    // Closing writes out the buffered descriptor; otherwise the reader could find an empty file
    // and skip the node for the wrong reason.
    missing.close();

    std::vector<QByteArray> reports;
    HidDigitizer reader([&](const QByteArray& r) { reports.push_back(r); }, sys, dev);
    // hidraw0 is a mouse and hidraw2 has no device node, which leaves hidraw1.
    EXPECT_EQ(reader.DeviceCount(), 1);

    // Opening a FIFO for writing blocks until it is also open for reading, so the reader must be
    // constructed first.
    const int writer = ::open(QFile::encodeName(dev + QStringLiteral("/hidraw1")).constData(), O_WRONLY);
    ASSERT_GE(writer, 0);
    const QByteArray report = FrameReport(2, 34, 5, 1);
    ASSERT_EQ(::write(writer, report.constData(), report.size()), report.size());
    QElapsedTimer clock;
    clock.start();
    // qWait keeps the event loop running while the test waits for the callback, and the time limit
    // ends the wait if no report arrives.
    while (reports.empty() && clock.elapsed() < 3000)
        QTest::qWait(5);
    ::close(writer);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(ParseFrameReport(reports[0]).command, 23);
    QTest::qWait(20); // the closed writer ends the node without a crash
}

TEST(HidDigitizer, NoNodesMeansNoDevices)
{
    HidDigitizer reader([](const QByteArray&) {}, QStringLiteral("/nonexistent/sys"), QStringLiteral("/nonexistent/dev"));
    EXPECT_EQ(reader.DeviceCount(), 0);
}
