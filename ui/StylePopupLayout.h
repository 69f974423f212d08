#pragma once
// Measures of the style popups (colour, line width, transparency, line style) and of their
// skins. The popups hit-test and draw from these tables and tools/MakeSkins paints
// "UI/Icon/ColorDlg.png", "LineWidthDlg.png", "TransparenceDlg.png", "Slider.png",
// "LineStyleDlg.png" and "LineCapDlg.png" from them, so a swatch in the picture always lies
// where the popup looks for it. Rectangles are edge rectangles (left, top, right, bottom) in
// window pixels; colours ARGB.

#include "platform/CRect.h"

#include <QRgb>
#include <QString>
#include <array>

// ---- colour popup ---------------------------------------------------------------------------
inline constexpr int kColorPopupWidth = 256;
inline constexpr int kColorPopupHeight = 180;
inline constexpr int kColorSwatchCount = 20;
inline constexpr int kColorMoreLeft = 21, kColorTextureLeft = 22, kColorMoreRight = 43, kColorTextureRight = 44;
inline constexpr int kColorRightFirst = 23; // swatch k of the right panel is item 22 + k
// Items 1 to 44: twenty swatches, "MoreColor" and "TextureImage" on the left, then the same
// on the right. The cells are not all alike (the skin follows them).
inline constexpr std::array<CRect, 44> kColorItems = {{
    {11, 38, 30, 56}, {33, 38, 52, 56}, {55, 38, 74, 56}, {77, 38, 96, 56}, {99, 38, 118, 56},
    {11, 59, 30, 78}, {33, 59, 52, 78}, {55, 59, 74, 78}, {77, 59, 96, 78}, {99, 59, 118, 78},
    {11, 81, 30, 100}, {33, 81, 52, 100}, {55, 81, 74, 100}, {77, 81, 96, 100}, {99, 81, 118, 100},
    {11, 103, 30, 122}, {33, 103, 52, 122}, {55, 103, 74, 122}, {77, 103, 96, 122}, {99, 103, 118, 122},
    {11, 125, 118, 146}, {11, 147, 118, 170},
    {137, 38, 156, 56}, {159, 38, 179, 56}, {182, 38, 200, 56}, {203, 38, 222, 56}, {225, 38, 244, 56},
    {137, 59, 156, 78}, {159, 59, 179, 78}, {182, 59, 200, 78}, {203, 59, 222, 78}, {225, 59, 244, 78},
    {137, 81, 156, 100}, {159, 81, 179, 100}, {182, 81, 200, 100}, {203, 81, 222, 100}, {225, 81, 244, 100},
    {137, 103, 156, 122}, {159, 103, 179, 122}, {182, 103, 200, 122}, {203, 103, 222, 122}, {225, 103, 244, 122},
    {137, 125, 243, 146}, {137, 147, 243, 170},
}};
// The same twenty presets in both panels, all opaque.
inline constexpr std::array<QRgb, kColorSwatchCount> kColorPresets = {{
    0xFF060707, 0xFF5A5A5B, 0xFF818282, 0xFFAFAFB0, 0xFFFFFFFF,
    0xFFEC222A, 0xFFFDF107, 0xFF27B251, 0xFF06A4E8, 0xFF434CCD,
    0xFFA44DA6, 0xFFFDAFCA, 0xFFEDE3B2, 0xFFB5E523, 0xFF9AD9EA,
    0xFF7294BF, 0xFFC7BFE7, 0xFF89061C, 0xFFFD812D, 0xFFFDC915,
}};
inline constexpr CRect kColorForeHeading = {16, 10, 120, 28};
inline constexpr CRect kColorBackHeading = {135, 10, 244, 28};
inline constexpr int kTextForeColor = 220, kTextBackColor = 221, kTextMoreColor = 222, kTextTextureImage = 223;
inline constexpr float kColorTextSize = 10.0f;

// ---- line-width and transparency popups -------------------------------------------------------
inline constexpr int kValuePopupWidth = 214;
inline constexpr int kValuePopupHeight = 100;
inline constexpr CRect kValueSlider = {12, 32, 202, 52};
inline constexpr int kValuePresetCount = 6;
inline constexpr std::array<CRect, kValuePresetCount> kValuePresetCells = {{
    {12, 59, 41, 91}, {44, 59, 73, 91}, {76, 59, 105, 91}, {108, 59, 137, 91}, {140, 59, 169, 91}, {172, 59, 201, 91},
}};
inline constexpr CRect kValueTitle = {20, 10, 201, 27};
inline constexpr CRect kValueNumber = {174, 12, 201, 27};
inline constexpr QRgb kPresetHighlightFill = 0x64EAD5A2;  // alpha 100
inline constexpr QRgb kPresetHighlightFrame = 0xFFEAD5A2;
inline constexpr int kSliderThumbWidth = 11;
inline constexpr int kSliderThumbHeight = 20;

// What tells the two twin popups apart.
struct ValuePopupKind {
    const char* skinFile;
    int minimum, maximum;
    std::array<int, kValuePresetCount> presets;
    int titleTextId;
    float textSize;
};
inline constexpr ValuePopupKind kLineWidthKind = {"LineWidthDlg.png", 1, 50, {{1, 3, 5, 9, 15, 20}}, 132, 9.0f};
inline constexpr ValuePopupKind kTransparencyKind = {"TransparenceDlg.png", 0, 100, {{1, 30, 50, 70, 90, 100}}, 136, 10.0f};

// ---- line-style popup --------------------------------------------------------------------
inline constexpr int kStylePopupWidth = 132;
inline constexpr int kStylePopupHeight = 202;
inline constexpr CRect kStyleTab = {65, 11, 126, 30}; // "Line Style", hit 1
inline constexpr CRect kCapTab = {7, 11, 66, 30};     // "Line Cap", hit 9
inline constexpr int kStyleRowCount = 7;
inline constexpr std::array<CRect, kStyleRowCount> kStyleRows = {{
    {7, 33, 124, 56}, {7, 56, 124, 79}, {7, 79, 124, 102}, {7, 102, 124, 125},
    {7, 125, 124, 148}, {7, 148, 124, 172}, {7, 172, 124, 194},
}};
inline constexpr int kTextLineStyle = 133, kTextLineCap = 134;
inline constexpr QRgb kStyleHoverFill = 0x78EAD5A2; // alpha 120
inline constexpr float kStyleTextSize = 9.0f;

// ---- skin files (under "UI/Icon") and their look -------------------------------------------
inline const QString kColorSkinFile = QStringLiteral("ColorDlg.png");
inline const QString kSliderThumbFile = QStringLiteral("Slider.png");
inline const QString kLineStyleSkinFile = QStringLiteral("LineStyleDlg.png");
inline const QString kLineCapSkinFile = QStringLiteral("LineCapDlg.png");
inline constexpr QRgb kPopupFrame = 0xFF4A6888;
inline constexpr QRgb kPopupFillTop = 0xFFF8FAFC;
inline constexpr QRgb kPopupFillBottom = 0xFFDCE6F0;
inline constexpr QRgb kPopupInk = 0xFF24384C;
inline constexpr QRgb kPopupCellFrame = 0xFF8AA0B6;
