#pragma once
// Small helpers shared by the whole program: screen metrics, images, text, files and folders.

// The primary screen's size in pixels; 1920 x 1080 when there is no screen.
int GetScreenWidth();
int GetScreenHeight();
