#pragma once
// Measures of the question box and of its two skins. The box lays itself out from these and
// tools/MakeSkins draws "UI/Icon/TipDlg.png" and "UI/Icon/TipButton.png" from them, so the
// pictures always fit the layout. Sizes are pixels, colours ARGB.

#include <QRgb>

inline constexpr float kTipTextSize = 11.0f;   // points, message and labels
inline constexpr int kTipTextWidthCap = 200;   // a longer message does not widen the box further
inline constexpr int kTipBoxPadding = 120;     // box width = capped text width + this
inline constexpr int kTipMessageLeft = 50;
inline constexpr int kTipMessageTop = 15;
inline constexpr int kTipMessageHeight = 55;
inline constexpr int kTipButtonTop = 60;
inline constexpr int kTipLabelPadding = 8;     // button width = label width + this
inline constexpr int kTipPairGap = 10;         // two buttons: each this far from the centre
inline constexpr int kTipTripleGap = 20;       // three buttons: this far apart
inline constexpr int kTipSkinCorner = 10;      // nine-slice borders of the box skin
inline constexpr int kTipButtonCorner = 5;     // nine-slice borders of the button skin
inline constexpr QRgb kTipTextColor = 0xFF000000;

// The box skin: its height is the box height; its width only needs room for the borders.
inline constexpr int kTipSkinWidth = 3 * kTipSkinCorner;
inline constexpr int kTipSkinHeight = 96;
inline constexpr int kTipButtonSkinWidth = 3 * kTipButtonCorner;
inline constexpr int kTipButtonSkinHeight = 24;

inline constexpr QRgb kTipFrameColor = 0xFF3C5A78;
inline constexpr QRgb kTipFillTop = 0xFFFFFFFF;
inline constexpr QRgb kTipFillBottom = 0xFFDCE8F4;
inline constexpr QRgb kTipButtonFrameColor = 0xFF5A7896;
inline constexpr QRgb kTipButtonFillTop = 0xFFF8FAFC;
inline constexpr QRgb kTipButtonFillBottom = 0xFFC4D4E4;
