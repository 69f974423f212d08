#pragma once
// Sizes of the pictures of the board's small windows and buttons, shared by the windows (their fall-back
// drawing when a picture is missing) and the generator that draws the pictures.

inline constexpr int kVeilExitWidth = 132;
inline constexpr int kVeilExitHeight = 52;
inline constexpr int kDustbinSize = 64;
inline constexpr int kAboutWidth = 480;
inline constexpr int kAboutHeight = 270;
// The media player's Play, Pause and Stop buttons.
inline constexpr int kMediaButtonWidth = 40;
inline constexpr int kMediaButtonHeight = 18;
