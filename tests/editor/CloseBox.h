#pragma once
// Pressing a window's close box without a window manager: the message a
// window manager would send.

// False when the display cannot be opened.
bool PressCloseBox(unsigned long window);
