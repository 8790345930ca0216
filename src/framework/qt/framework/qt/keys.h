#pragma once

#include <QKeyEvent>
#include <QWidget>
#include <optional>
#include <set>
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

// The keys pressed at one place (a control, a window on its way out) and
// not yet let go: the repeats and the release of a key belong where its
// press went, and go nowhere elsewhere, so that a key held as a window
// changes moves on one window.
class KeysPressedHere {
 public:
  enum class Belongs { Elsewhere, PressedAnew, Held };
  Belongs Of(const QKeyEvent& key);
  void LetGoOfAll() { down_.clear(); }

 private:
  // The toolkit tells a repeat by the press that follows its release at
  // the same moment; on a busy machine the press may come too late to be
  // seen, and the pair arrives as a release and a press anew. (Keys made
  // up inside the process carry no moment.)
  struct Release {
    int key = 0;
    quint64 at = 0;
    bool wasDown = false;
  };
  std::set<int> down_;
  std::optional<Release> last_;
};

}  // namespace fw::qt
