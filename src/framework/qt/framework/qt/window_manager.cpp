#include "framework/qt/window_manager.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::qt {

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Each name is asked for once: the answer is the X server's for good, and
// every window the program makes would otherwise wait for it anew.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  static std::map<std::string, xcb_atom_t, std::less<>> known;
  if (auto at = known.find(std::string_view(name)); at != known.end()) return at->second;
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name),
                            nullptr),
      &free);
  if (!reply) return XCB_ATOM_NONE;
  known.emplace(name, reply->atom);
  return reply->atom;
}

// The value of a window's property, as its raw bytes.
std::vector<char> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                           xcb_atom_t type) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr),
      &free);
  if (!reply || reply->type != type) return {};
  auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return {bytes, bytes + xcb_get_property_value_length(reply.get())};
}

std::optional<uint32_t> Cardinal(xcb_connection_t* c, xcb_window_t window, const char* name) {
  std::vector<char> value = Property(c, window, Atom(c, name), XCB_ATOM_CARDINAL);
  uint32_t number;
  if (value.size() != sizeof number) return std::nullopt;
  memcpy(&number, value.data(), sizeof number);
  return number;
}

xcb_window_t Root(xcb_connection_t* c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

}  // namespace

QString WindowManagerName() {
  xcb_connection_t* c = Connection();
  if (!c) return {};
  std::vector<char> check =
      Property(c, Root(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.size() != sizeof(xcb_window_t)) return {};
  xcb_window_t manager;
  memcpy(&manager, check.data(), sizeof manager);
  std::vector<char> name = Property(c, manager, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void FrameAsToolBar(QWidget* top) {
  xcb_connection_t* c = Connection();
  if (!c || !top) return;
  // The native window is made now, so that the type stands before the
  // window manager first sees the window; the toolkit leaves it as set.
  // (Asking for its id would make the widgets beside it native too.)
  top->createWinId();
  auto window = static_cast<xcb_window_t>(top->internalWinId());
  // A window manager that knows no tool bars takes the dialog instead.
  xcb_atom_t types[] = {Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                        Atom(c, "_NET_WM_WINDOW_TYPE_DIALOG")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_WINDOW_TYPE"),
                      XCB_ATOM_ATOM, 32, 2, types);
  xcb_flush(c);
}

void BringWindowsToThisDesktop() {
  xcb_connection_t* c = Connection();
  if (!c) return;
  xcb_window_t root = Root(c);
  std::optional<uint32_t> current = Cardinal(c, root, "_NET_CURRENT_DESKTOP");
  if (!current) return;
  constexpr uint32_t kOnAllDesktops = 0xFFFFFFFF;
  // As a pager asks it: the window manager takes it from the user.
  constexpr uint32_t kAskedByTheUser = 2;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || !top->internalWinId()) continue;
    auto window = static_cast<xcb_window_t>(top->internalWinId());
    // A window not yet on any workspace comes onto the user's.
    std::optional<uint32_t> on = Cardinal(c, window, "_NET_WM_DESKTOP");
    if (!on || *on == *current || *on == kOnAllDesktops) continue;
    xcb_client_message_event_t move{};
    move.response_type = XCB_CLIENT_MESSAGE;
    move.format = 32;
    move.window = window;
    move.type = Atom(c, "_NET_WM_DESKTOP");
    move.data.data32[0] = *current;
    move.data.data32[1] = kAskedByTheUser;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&move));
  }
  xcb_flush(c);
}

void ShowOnFirstPaint(QWidget* top) {
  xcb_connection_t* c = Connection();
  if (!c || !top->internalWinId()) return;
  auto window = static_cast<xcb_window_t>(top->internalWinId());
  // KWin waits for the counter to be answered before it shows a new window.
  xcb_delete_property(c, window, Atom(c, "_NET_WM_SYNC_REQUEST_COUNTER"));
  xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
  std::vector<char> bytes = Property(c, window, protocols, XCB_ATOM_ATOM);
  std::vector<xcb_atom_t> kept(bytes.size() / sizeof(xcb_atom_t));
  memcpy(kept.data(), bytes.data(), kept.size() * sizeof(xcb_atom_t));
  std::erase(kept, Atom(c, "_NET_WM_SYNC_REQUEST"));
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(kept.size()), kept.data());
  xcb_flush(c);
}

}  // namespace fw::qt
