#pragma once

#include <QKeyEvent>
#include <QWidget>
#include <optional>
#include <string>

namespace fw::qt {

// The key as the framework's key events name it: the character typed, or a
// control character for the keys that type none (Return 13, Backspace 8,
// Tab 9, Escape 27, Delete 127, arrows 28 to 31). Nothing for modifier keys
// alone and for command shortcuts, which belong to the menus.
std::optional<std::string> KeyText(const QKeyEvent& event);

// Triggers the shortcut of the window of `to` that the key press stands
// for, unless the widget `to` takes the key itself (a field its Ctrl+V);
// true when one was triggered. For keys sent on to a widget: those pass by
// the toolkit's shortcut map, which looks only at keys from the display.
bool TriggerShortcut(QWidget* to, const QKeyEvent& press);

}  // namespace fw::qt
