#pragma once
// The board window's timers by its own small ids (0-4) over the owner's QObject timers. Setting
// a running id restarts it with the new period, as a window timer does.

#include <array>
#include <cstdint>

class QObject;

enum BoardTimerId : int {
    kTimerClickThrough = 0, // ends a transparent-page click-through once no button is down
    kTimerAutoSave = 1,
    kTimerLaser = 2,        // laser pointers flash
    kTimerStrokeOrder = 3,
    kTimerHandwriting = 4,
    kTimerCount = 5,
};

constexpr int kClickThroughPeriod = 800;
constexpr int kLaserPeriod = 600;
constexpr int kStrokeOrderPeriod = 1000;

// The auto-save period in milliseconds for a number of minutes; 0 (off) for 0 or fewer
// minutes; periods beyond what a timer can hold are capped there.
int AutoSaveInterval(int64_t minutes);

class TimerTable {
public:
    explicit TimerTable(QObject* owner) : owner(owner) {}
    ~TimerTable();
    TimerTable(const TimerTable&) = delete;
    TimerTable& operator=(const TimerTable&) = delete;

    // Starts (or restarts) the timer of id; a period below 1 ms is taken as 1. A precise timer
    // never fires early (a coarse one may by a twentieth of its period).
    void SetTimer(int id, int milliseconds, bool precise = false);
    void KillTimer(int id);
    void KillAll();
    bool IsRunning(int id) const { return Valid(id) && qtIds[id] != 0; }
    // The period of a running timer; 0 when it does not run.
    int Interval(int id) const { return IsRunning(id) ? periods[id] : 0; }
    // The board id of a QObject timer id from a timer event; -1 when it is not one of ours.
    int IdOf(int qtTimerId) const;

private:
    static bool Valid(int id) { return id >= 0 && id < kTimerCount; }

    QObject* owner; // not owned; outlives the table
    std::array<int, kTimerCount> qtIds{};
    std::array<int, kTimerCount> periods{};
};
