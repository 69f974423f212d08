#pragma once
// The custom-keys bar as shipped: the keys "UI/CustomToolBar.xml" offers, which of them stand
// on the bar at first, and the size of its skins. tools/MakeCustomKeys writes the file and the
// skins from these numbers; the bar's layout reads the same ones.

#include <QString>
#include <array>

inline constexpr int kCustomBodyWidth = 50;   // "CustomMidDlg.png"
inline constexpr int kCustomBodyHeight = 120; // stretched nine-sliced to the bar's height
inline constexpr int kCustomHandleWidth = 22; // "CustomLeftDlg.png"
inline constexpr int kCustomHandleHeight = 64;
inline constexpr int kCustomKeyPitch = 37;
inline constexpr int kCustomKeyTop = 10;

// The keys offered, in the order of the file; `shown` is the first user's choice.
struct CustomKeyRow {
    int id;
    bool shown;
};
inline constexpr std::array<CustomKeyRow, 20> kCustomKeys = {{
    {21, true},   {23, true},   {22, false},  {25, false},  {26, false},  {28, false},  {71, true},
    {72, false},  {73, false},  {119, true},  {117, true},  {118, true},  {115, true},  {116, false},
    {11, false},  {14, false},  {111, false}, {112, false}, {113, false}, {122, false},
}};

inline const QString kCustomToolBarFile = QStringLiteral("UI/CustomToolBar.xml");
inline const QString kCustomBodyFile = QStringLiteral("CustomMidDlg.png");
inline const QString kCustomHandleFile = QStringLiteral("CustomLeftDlg.png");
// The profile every board starts with; it cannot be deleted.
inline const QString kUserConfigFile = QStringLiteral("UI/UserConfig.xml");
