// Entry of the host: the shared HTTP client, the setup hook, the dispatcher,
// the application description (built on its own thread with an 8 MiB stack),
// then the GTK run loop until the window closes.
#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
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
#include "core/json_read.h"
#include "desktop/permissions.h"
#include "http/proxy_request.h"
#include "platform/open_files.h"
#include "shell/webview_shell.h"

namespace {

constexpr std::size_t kDescriptionStack = 8388608;

struct DescriptionJob {
  std::optional<qm::AppDescription> description;
};

// The page's HTTP service: one request, after its address passed the
// scope, answered as the same envelope `proxy_request` gives.
qm::Result<qm::OJson> service_fetch(const qm::Json& request) {
  // Each key is optional; a present one must have the right type.
  const auto read = [&request](const char* key, auto& target) -> qm::ReadError {
    if (!request.contains(key)) return std::nullopt;
    return qm::read_value(request.at(key), target);
  };
  qm::http::ProxyRequest r;
  r.method = "GET";
  if (auto err = read("url", r.url)) return qm::Error{*err};
  if (auto err = read("method", r.method)) return qm::Error{*err};
  if (auto err = read("headers", r.headers)) return qm::Error{*err};
  if (auto err = read("body", r.body)) return qm::Error{*err};
  auto reply = qm::http::proxy_request(r);
  if (!reply.ok()) return qm::Error{reply.error()};
  return qm::OJson::parse(reply.value());
}

void* build_description_thread(void* arg) {
  auto* job = static_cast<DescriptionJob*>(arg);
  try {
    job->description = qm::build_description();
  } catch (const std::exception& e) {
    fmt::print(stderr, "building the application description panicked during its creation: {}\n",
               e.what());
    std::exit(101);
  }
  return nullptr;
}

// Builds the description on a thread of its own with an 8 MiB stack and
// waits for it.
qm::AppDescription build_description_on_big_stack() {
  DescriptionJob job;
  pthread_attr_t attr;
  pthread_t thread;
  if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, kDescriptionStack) != 0 ||
      pthread_create(&thread, &attr, &build_description_thread, &job) != 0) {
    fmt::print(stderr, "unable to create thread with 8MiB stack\n");
    std::abort();
  }
  pthread_attr_destroy(&attr);
  pthread_setname_np(thread, "qm-description");
  pthread_join(thread, nullptr);
  return std::move(*job.description);
}

}  // namespace

int main(int argc, char** argv) {
  qm::ShellOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  }
  if (auto dup = qm::duplicate_command_name(); !dup.empty()) {
    fmt::print(stderr, "duplicate command name in the command table: {}\n", dup);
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

  const qm::AppDescription description = build_description_on_big_stack();

  gtk_init(&argc, &argv);
  qm::setup_databases(app);
  qm::WebviewShell window(description, app, dispatcher, options);
  qm::DesktopServices services(app, window, pool, qm::PermissionTable::resolved(),
                               &service_fetch);
  window.set_services(&services);
  shell = &window;
  const int code = window.run();
  shell = nullptr;
  pool.stop();  // running commands finish; queued ones are dropped with the window
  pool.join();
  return code;
}
