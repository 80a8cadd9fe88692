// Entry of the host: checks the command and desktop-service tables, then
// starts the shared HTTP client, the dispatcher, the application description,
// the setup hook, the window with its desktop services, and the GTK run loop
// until the window closes.
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>

#include <asio/thread_pool.hpp>
#include <fmt/format.h>
#include <gtk/gtk.h>

#include "core/description.h"
#include "bridge/setup.h"
#include "core/app_handle.h"
#include "bridge/command.h"
#include "desktop/desktop_services.h"
#include "bridge/dispatcher.h"
#include "core/http_client.h"
#include "desktop/permissions.h"
#include "desktop/service_table.h"
#include "http/service_fetch.h"
#include "platform/open_files.h"
#include "shell/webview_shell.h"

int main(int argc, char** argv) {
  qm::ShellOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  }
  if (auto dup = qm::duplicate_command_name(); !dup.empty()) {
    fmt::print(stderr, "duplicate command name in the command table: {}\n", dup);
    return 101;
  }
  if (auto fault =
          qm::service_table_fault(qm::service_table(), qm::PermissionTable::resolved().grants());
      !fault.empty()) {
    fmt::print(stderr, "{}\n", fault);
    return 101;
  }

  // Network discovery holds a thousand probes at once; a limit that cannot
  // be raised only slows the scan down.
  (void)qm::raise_open_file_limit();
  qm::HttpClient client = qm::HttpClient::create();
  qm::WebviewShell* shell = nullptr;
  const qm::AppHandle app = qm::AppHandle::from_environment(
      [&shell](const std::string& event, const qm::OJson& payload) -> qm::Result<void> {
        if (shell == nullptr) return qm::Error{"the window is not open"};
        return shell->emit(event, payload);
      });
  asio::thread_pool pool(std::max(8U, std::thread::hardware_concurrency()));
  qm::Dispatcher dispatcher(app, client, pool);

  const qm::AppDescription description = qm::build_description_on_own_thread();

  gtk_init(&argc, &argv);
  qm::setup_databases(app);
  qm::WebviewShell window(description, app, dispatcher, options);
  qm::DesktopServices services(app, window, pool, qm::PermissionTable::resolved(),
                               &qm::http::service_fetch);
  window.set_services(&services);
  shell = &window;
  const int code = window.run();
  shell = nullptr;
  pool.stop();  // running commands finish; queued ones are dropped with the window
  pool.join();
  return code;
}
