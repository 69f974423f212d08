#pragma once
// The presentation program's slide show on the X display, for the custom-keys bar: finding
// its window and sending it keystrokes. Keys are sent only after that window was activated
// and holds the keyboard focus, so they can never land in another program.

#include <cstdint>

// X key symbols of the two page keys; letters are their own lower-case character.
inline constexpr uint32_t kSlideKeyLeft = 0xff51;
inline constexpr uint32_t kSlideKeyRight = 0xff53;

// The top-level window of class "screenClass", or a full-screen presentation window of the
// office suite in its place; 0 when there is none or no X display.
uint32_t FindSlideShowWindow();
// Activates the window and, once it has the focus, presses and releases the key (with Ctrl
// around it when ctrl is set). False, nothing sent, when the window did not take the focus.
bool SendKeystrokeToWindow(uint32_t window, uint32_t keysym, bool ctrl);
