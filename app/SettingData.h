#pragma once
// The seven user settings of the board and their file, "<Documents>/Plumix/Setting.ini",
// section "SettingData". Read and written on the interface thread only.

#include <QString>
#include <cstdint>

struct SettingData {
    // The values the board runs with before the file is read; Load replaces every one of
    // them (a missing key gives that key's file default, which differs for two of them).
    int32_t startupPage = 0;  // 0 plain page, 1 transparent page, 2 screen page, 3 logo page
    int32_t returnPage = 0;   // back from the desktop: 0 current page, 1 new transparent, 2 new screen
    int32_t gusture = 1;      // 1: the touch frame's pan gesture picks the hand tool
    int32_t recordSound = 0;  // the lesson recorder records sound
    int32_t autoSaveTime = 5; // minutes between auto-saves
    int32_t recTime = 1000;   // ms after the last pen-up before handwriting is recognised
    QString recLanguage;      // name of the handwriting recogniser

    // Every key from the file, in file order; a missing file or key gives its default
    // ("0", "0", "0", "0", "5", "800", ""). Integers read as their leading digits
    // ("12x" is 12, "x" is 0).
    void Load(const QString& path);
    // Writes the seven keys in their order, integers as "%d", in one atomic write that keeps
    // every other section and line of the file. False when the file could not be written.
    bool Save(const QString& path) const;

    // What the settings dialog gives back after "Save": the four integers, and the minutes
    // text when it is a positive number (any other text keeps the interval as it was).
    void TakeFromDialog(int32_t startup, int32_t returnTo, int32_t gesture, int32_t record,
                        const QString& minutes);

    bool operator==(const SettingData&) const = default;
};

// "<Documents>/Plumix/Setting.ini"
QString GetSettingsPath();
