/*
 * Checks the conversion of auto-save minutes to a timer period and the table that runs Qt timers
 * under the board's own ids. TimerSink owns a table bound to itself, receives the Qt timer events
 * and translates each Qt id back through the table. Timers fire only while the event loop runs, so
 * the last part of the table test has to wait in it.
 */
#include "app/TimerTable.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimerEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <limits>

namespace {

class TimerSink : public QObject {
public:
    TimerTable table{this};
    std::vector<int> fired; // board ids, in order

protected:
    void timerEvent(QTimerEvent* event) override
    {
        const int id = table.IdOf(event->timerId());
        // IdOf answers -1 for a Qt timer the table does not know; such events are not recorded.
        if (id >= 0)
            fired.push_back(id);
    }
};

} // namespace

TEST(AutoSaveInterval, MinutesBecomeMillisecondsOffAtZeroAndCappedWhenHuge)
{
    struct Case { const char* what; int64_t minutes; int expected; };
    // 35791 minutes are 2147460000 ms, just under the int limit of 2147483647; 35792 would be
    // 2147520000 and no longer fit.
    const Case cases[] = {
        {"five minutes", 5, 300000},
        {"zero turns auto-save off", 0, 0},
        {"negative turns auto-save off", -3, 0},
        {"the largest that fits", 35791, 35791 * 60000},
        {"one more is capped, not wrapped", 35792, std::numeric_limits<int>::max()},
        {"absurd values are capped", std::numeric_limits<int32_t>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AutoSaveInterval(c.minutes), c.expected);
    }
}

TEST(TimerTable, KeepsPeriodsPerIdAndRestartsARunningId)
{
    TimerSink sink;
    sink.table.SetTimer(kTimerClickThrough, kClickThroughPeriod);
    sink.table.SetTimer(kTimerLaser, kLaserPeriod);
    EXPECT_EQ(sink.table.Interval(kTimerClickThrough), 800);
    EXPECT_EQ(sink.table.Interval(kTimerLaser), 600);
    EXPECT_EQ(sink.table.Interval(kTimerAutoSave), 0);

    sink.table.SetTimer(kTimerLaser, 20); // restart with a new period: still one timer
    EXPECT_EQ(sink.table.Interval(kTimerLaser), 20);
    sink.table.KillTimer(kTimerClickThrough);
    EXPECT_FALSE(sink.table.IsRunning(kTimerClickThrough));
    // 0 is not the id of a running Qt timer, so it must not match the entry just stopped.
    EXPECT_EQ(sink.table.IdOf(0), -1);

    sink.table.SetTimer(9, 10); // not one of the board's ids
    EXPECT_FALSE(sink.table.IsRunning(9));

    // By now only the laser timer should be left, at 20 ms. Had id 9 been started, its 10 ms
    // period would put it in the list as well. The wait ends after two events, or after three
    // seconds so a failure cannot hang.
    QElapsedTimer clock;
    clock.start();
    while (sink.fired.size() < 2 && clock.elapsed() < 3000)
        QTest::qWait(10);
    ASSERT_GE(sink.fired.size(), 2u);
    for (int id : sink.fired)
        EXPECT_EQ(id, kTimerLaser);
}
