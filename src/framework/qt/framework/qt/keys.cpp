/*
 * Turns toolkit key events into the framework's key text, fires a window's shortcut for keys that
 * are sent on by hand, and tracks which keys were pressed at one place so that their repeats and
 * release follow the press.
 */
#include "framework/qt/keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

namespace fw::qt {

namespace {

// The keys that type no character, and what stands for them; none for the
// modifier keys and for what is no key at all.
struct NamedKey {
  int key;
  const char* text;
};

constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Return, "\r"},        {Qt::Key_Enter, "\r"},       {Qt::Key_Backspace, "\b"},
    {Qt::Key_Tab, "\t"},           {Qt::Key_Backtab, "\t"},     {Qt::Key_Escape, "\x1b"},
    {Qt::Key_Delete, "\x7f"},      {Qt::Key_Left, "\x1c"},      {Qt::Key_Right, "\x1d"},
    {Qt::Key_Up, "\x1e"},          {Qt::Key_Down, "\x1f"},      {Qt::Key_Home, "\x01"},
    {Qt::Key_End, "\x04"},         {Qt::Key_PageUp, "\x0b"},    {Qt::Key_PageDown, "\x0c"},
    {Qt::Key_Shift, nullptr},      {Qt::Key_Control, nullptr},  {Qt::Key_Alt, nullptr},
    {Qt::Key_AltGr, nullptr},      {Qt::Key_Meta, nullptr},     {Qt::Key_Super_L, nullptr},
    {Qt::Key_Super_R, nullptr},    {Qt::Key_CapsLock, nullptr}, {Qt::Key_NumLock, nullptr},
    {Qt::Key_ScrollLock, nullptr}, {Qt::Key_unknown, nullptr}};

}  // namespace

// Named keys are looked up before the Ctrl check, so Ctrl+Return still gives Return's text. Shift
// alone finds a null text and gives nothing, and Ctrl+A is not in the table and is dropped.
std::optional<std::string> KeyText(const QKeyEvent& event) {
  const NamedKey* named = std::ranges::find(kNamedKeys, event.key(), &NamedKey::key);
  if (named != std::end(kNamedKeys)) {
    return named->text ? std::optional<std::string>(named->text) : std::nullopt;
  }
  if (event.modifiers().testFlag(Qt::ControlModifier)) return std::nullopt;
  QString text = event.text();
  if (!text.isEmpty()) return text.toStdString();
  return "\x10";  // function keys and the like
}

bool TriggerShortcut(QWidget* to, const QKeyEvent& press) {
  // The ShortcutOverride goes out ignored. A widget that accepts it takes the key itself, so no
  // action fires.
  QKeyEvent override(QEvent::ShortcutOverride, press.key(), press.modifiers(), press.text());
  override.ignore();
  QCoreApplication::sendEvent(to, &override);
  if (override.isAccepted()) return false;
  const QKeySequence typed(press.keyCombination());
  // Only the first enabled action among the window's children whose shortcuts hold the typed
  // combination is triggered.
  for (QAction* action : to->window()->findChildren<QAction*>()) {
    if (action->isEnabled() && action->shortcuts().contains(typed)) {
      action->trigger();
      return true;
    }
  }
  return false;
}

KeysPressedHere::Belongs KeysPressedHere::Of(const QKeyEvent& key) {
  const bool repeat = key.isAutoRepeat();
  if (key.type() == QEvent::KeyPress) {
    // A press without the repeat flag, for the released key and at that release's nonzero
    // timestamp, is a repeat split in two. It is Held only if that release had found the key down.
    const bool splitRepeat = !repeat && last_ && last_->key == key.key() &&
                             last_->at == key.timestamp() && key.timestamp() != 0;
    if (splitRepeat && last_->wasDown) down_.insert(key.key());
    if (!repeat && !splitRepeat) {
      down_.insert(key.key());
      return Belongs::PressedAnew;
    }
    return down_.contains(key.key()) ? Belongs::Held : Belongs::Elsewhere;
  }
  const bool wasDown = down_.contains(key.key());
  // A release flagged as a repeat leaves the key down.
  if (!repeat) {
    down_.erase(key.key());
    last_ = Release{key.key(), key.timestamp(), wasDown};
  }
  return wasDown ? Belongs::Held : Belongs::Elsewhere;
}

}  // namespace fw::qt
