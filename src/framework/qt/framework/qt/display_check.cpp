#include "framework/qt/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "framework/runtime/exceptions.h"
#include "framework/window/toolkit.h"

namespace fw::qt {

namespace {

// An X server may refuse a connection made just as another client leaves;
// one that is not there at all refuses every time.
constexpr int kTries = 3;
constexpr auto kBetweenTries = std::chrono::milliseconds(50);

// Kept open until the toolkit has its own connection: a connection closed
// just before another opens can make the server refuse that one too.
xcb_connection_t* checked = nullptr;

// The platform asked for before ChooseDisplay turned the toolkit to X (empty:
// none); nothing where it did not.
std::optional<std::string> turnedFrom;

std::string AskedPlatform() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform ? platform : "";
}

// The toolkit takes a Wayland session's display where no platform is asked for.
bool GoesToWayland(const std::string& asked) {
  if (!asked.empty()) return asked.starts_with("wayland");
  const char* session = std::getenv("XDG_SESSION_TYPE");
  return session && std::string_view(session) == "wayland";
}

// Whether the toolkit will look for an X display, where it does not take a
// Wayland session's display: where no other platform is asked for.
bool ShowsOnX11() {
  std::string asked = AskedPlatform();
  return asked.empty() || (asked.starts_with("xcb") && asked.find(';') == std::string::npos);
}

// Gives the toolkit back the Wayland display it was meant for, where the X
// display named beside it cannot be opened.
bool BackToWayland() {
  if (!turnedFrom) return false;
  if (turnedFrom->empty()) {
    unsetenv("QT_QPA_PLATFORM");
  } else {
    setenv("QT_QPA_PLATFORM", turnedFrom->c_str(), 1);
  }
  turnedFrom.reset();
  return true;
}

// Whether a server listens on the socket.
bool Answers(const std::string& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.size() >= sizeof address.sun_path) return false;
  socketPath.copy(address.sun_path, socketPath.size());
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bool answers = s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (s >= 0) close(s);
  return answers;
}

bool HasWaylandPlugin() {
  // Plugins looked for in other folders as well are not counted here.
  if (std::getenv("QT_PLUGIN_PATH") || std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH")) return true;
  QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  return !platforms.entryList({QStringLiteral("libqwayland-*")}, QDir::Files).isEmpty();
}

// Where the toolkit takes a Wayland display and there is no X display to fall
// back on, it would end the process with an English text of its own where
// that display or its plugin is missing.
void CheckWaylandDisplay() {
  // A connection handed over by the session needs no name.
  if (std::getenv("WAYLAND_SOCKET")) return;
  const char* name = std::getenv("WAYLAND_DISPLAY");
  std::string path = name && *name ? name : "wayland-0";
  if (path.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    path = std::string(runtime ? runtime : "") + "/" + path;
  }
  if (!Answers(path)) {
    throw RuntimeException("Kein Bildschirm gefunden: Die Wayland-Sitzung „" + path +
                           "“ (WAYLAND_DISPLAY) lässt sich nicht öffnen, und ein X-Bildschirm "
                           "(DISPLAY) ist nicht da.");
  }
  if (!HasWaylandPlugin()) {
    throw RuntimeException(
        "Kein Bildschirm gefunden: Diese Wayland-Sitzung hat keinen X-Bildschirm (DISPLAY), und "
        "Qt fehlt das Modul für Wayland (Paket qt6-wayland).");
  }
}

}  // namespace

// On Wayland the compositor places windows, and the program must place its
// own beside each other: where an X display is named (XWayland in a Wayland
// session), the windows go there. This holds also where the session asks
// every program for Wayland by QT_QPA_PLATFORM, which is meant for programs
// that leave the placing to the desktop. Any other platform asked for
// (offscreen) is kept.
void ChooseDisplay() {
  const char* display = std::getenv("DISPLAY");
  std::string asked = AskedPlatform();
  if (!display || !*display || !GoesToWayland(asked)) return;
  turnedFrom = asked;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
}

// The toolkit would end the process with an English text of its own; the
// user who started the program from a terminal reads this instead.
void CheckDisplay() {
  if (GoesToWayland(AskedPlatform())) return CheckWaylandDisplay();
  if (!ShowsOnX11()) return;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    throw RuntimeException(
        "Kein Bildschirm gefunden: Die Umgebungsvariable DISPLAY ist leer oder nicht gesetzt. "
        "Das Programm braucht eine grafische Sitzung.");
  }
  for (int tries = 1; !checked; ++tries) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
      checked = connection;
      return;
    }
    xcb_disconnect(connection);
    if (tries == kTries && BackToWayland()) return CheckWaylandDisplay();
    if (tries == kTries) {
      throw RuntimeException("Kein Bildschirm gefunden: Der Bildschirm „" + std::string(display) +
                             "“ (DISPLAY) lässt sich nicht öffnen.");
    }
    std::this_thread::sleep_for(kBetweenTries);
  }
}

void ForgetDisplayCheck() {
  if (checked) xcb_disconnect(checked);
  checked = nullptr;
}

}  // namespace fw::qt
