/*
 * Maps small board ids to the owner's timers through two parallel arrays, in which a Qt id of 0
 * marks a stopped timer.
 */
#include "app/TimerTable.h"

#include <QObject>
#include <algorithm>
#include <limits>

int AutoSaveInterval(int64_t minutes)
{
    if (minutes <= 0)
        return 0;
    constexpr int64_t kMaxPeriod = std::numeric_limits<int>::max();
    // Compared before multiplying: 35791 minutes still fit as 2147460000 ms, 35792 get the cap.
    if (minutes > kMaxPeriod / 60000)
        return int(kMaxPeriod);
    return int(minutes * 60000);
}

TimerTable::~TimerTable()
{
    KillAll();
}

void TimerTable::SetTimer(int id, int milliseconds, bool precise)
{
    if (!Valid(id))
        return;
    // Without this the old Qt id would be overwritten and its timer would run on.
    KillTimer(id);
    periods[id] = std::max(1, milliseconds);
    qtIds[id] = owner->startTimer(periods[id], precise ? Qt::PreciseTimer : Qt::CoarseTimer);
}

void TimerTable::KillTimer(int id)
{
    if (!IsRunning(id))
        return;
    owner->killTimer(qtIds[id]);
    qtIds[id] = 0;
    periods[id] = 0;
}

void TimerTable::KillAll()
{
    for (int id = 0; id < kTimerCount; ++id)
        KillTimer(id);
}

int TimerTable::IdOf(int qtTimerId) const
{
    // Stopped slots hold 0, so searching for 0 would match one.
    if (qtTimerId == 0)
        return -1;
    const auto it = std::find(qtIds.begin(), qtIds.end(), qtTimerId);
    return it == qtIds.end() ? -1 : int(it - qtIds.begin());
}
