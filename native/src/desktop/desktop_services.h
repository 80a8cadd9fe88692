// DesktopServices: the desktop services the page may call besides the
// program's own commands (events, paths, files, dialogs, HTTP, shell
// opening, application information). Every call is checked against the
// permission table first (our page only, the window's label), then handed
// to its row of the service table (service_table.h), which checks the
// operation's scope, and answered exactly once.
//
// Thread-safety: `call` runs on the GTK main thread; HTTP requests run on
// the task pool and answer from there.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <asio/thread_pool.hpp>

#include "core/app_handle.h"
#include "core/json.h"
#include "desktop/permissions.h"
#include "core/result.h"

namespace qm {

using Respond = std::function<void(Result<OJson>)>;

/// What only the window system can do; the shell implements it, tests fake it.
class DesktopUi {
 public:
  virtual ~DesktopUi() = default;
  /// The save dialog; answers the chosen path or none when cancelled.
  virtual void save_dialog(const Json& options,
                           std::function<void(std::optional<std::string>)> done) = 0;
  /// The open dialog; answers a path, a list of paths, or null.
  virtual void open_dialog(const Json& options, Respond done) = 0;
  /// A message box; answers when it is closed.
  virtual void message_dialog(const Json& options, Respond done) = 0;
  /// Hands an address to the system's default program.
  virtual Result<void> open_uri(const std::string& uri) = 0;
  /// The web view's own version text.
  virtual std::string shell_version() const = 0;
};

/// Performs one HTTP request for the page's HTTP service, after its scope
/// was checked; answers the response record. Runs on the task pool; what it
/// throws is answered as its text.
using HttpPerformer = std::function<Result<OJson>(const Json& request)>;

struct ServiceCall {
  std::string service;
  std::string operation;
  std::string window_label;
  Json args;
};

class DesktopServices {
 public:
  DesktopServices(const AppHandle& app, DesktopUi& ui, asio::thread_pool& pool,
                  const PermissionTable& table, HttpPerformer http);

  void call(const ServiceCall& c, bool from_own_page, Respond respond);

  /// Whether a shell-open address passes the address pattern and is a web,
  /// mail or telephone address.
  static bool shell_open_allowed(const std::string& uri);

 private:
  const AppHandle& app_;
  DesktopUi& ui_;
  asio::thread_pool& pool_;
  const PermissionTable& table_;
  HttpPerformer http_;
  FsScope fs_scope_;
};

}  // namespace qm
