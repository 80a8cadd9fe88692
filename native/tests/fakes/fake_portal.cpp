// A stand-in desktop portal for the end-to-end tests: owns
// org.freedesktop.portal.Desktop on the (private) session bus and answers
// the file chooser's SaveFile, which GTK's native dialogs call when the host
// runs with GTK_USE_PORTAL=1 (and the proxy and network questions GLib then
// asks the portal too). Every request is appended to the log file as
// one JSON line: {"method", "name", "folder", "filters": [{"name",
// "patterns"}]}. The answer file, read at each request, decides the answer:
// "cancel" cancels; anything else (or no file) accepts the proposed folder
// and name.
//
// The answer goes out as the portal's Request.Response signal, addressed to
// the caller, on the request path that the caller derived from its own bus
// name and the handle_token option, after the method's reply, as GTK
// expects.
#include <sdbus-c++/sdbus-c++.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Options = std::map<std::string, sdbus::Variant>;
// a(sa(us)): a filter's name and its (kind, pattern) pairs, kind 0 a glob.
using Filters =
    std::vector<sdbus::Struct<std::string, std::vector<sdbus::Struct<std::uint32_t, std::string>>>>;

constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

std::string text_option(const Options& options, const std::string& key) {
  const auto it = options.find(key);
  if (it == options.end() || !it->second.containsValueOfType<std::string>()) return "";
  return it->second.get<std::string>();
}

// Folders travel as NUL-terminated byte strings.
std::string bytes_option(const Options& options, const std::string& key) {
  const auto it = options.find(key);
  if (it == options.end() || !it->second.containsValueOfType<std::vector<std::uint8_t>>()) {
    return "";
  }
  const auto bytes = it->second.get<std::vector<std::uint8_t>>();
  std::string out(bytes.begin(), bytes.end());
  if (const auto nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
  return out;
}

nlohmann::json filters_json(const Options& options) {
  nlohmann::json out = nlohmann::json::array();
  const auto it = options.find("filters");
  if (it == options.end() || !it->second.containsValueOfType<Filters>()) return out;
  for (const auto& filter : it->second.get<Filters>()) {
    nlohmann::json patterns = nlohmann::json::array();
    for (const auto& pattern : filter.get<1>()) patterns.push_back(pattern.get<1>());
    out.push_back({{"name", filter.get<0>()}, {"patterns", patterns}});
  }
  return out;
}

// A file URI: every byte outside the unreserved set and "/" percent-encoded.
std::string file_uri(const std::string& path) {
  std::ostringstream out;
  out << "file://";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out << c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out << escaped;
    }
  }
  return out.str();
}

// The caller's request path: its unique name without ":" and with "." as "_".
std::string request_path(std::string sender, const std::string& token) {
  if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
  for (auto& c : sender) {
    if (c == '.') c = '_';
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

std::string read_answer(const std::string& file) {
  std::ifstream in(file);
  std::string word;
  in >> word;
  return word;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fake_portal <log file> <answer file>\n");
    return 2;
  }
  const std::string log = argv[1];
  const std::string answer_file = argv[2];
  auto connection = sdbus::createSessionBusConnection("org.freedesktop.portal.Desktop");
  auto portal = sdbus::createObject(*connection, kPortalPath);
  sdbus::IObject* object = portal.get();
  object->registerMethod("SaveFile")
      .onInterface("org.freedesktop.portal.FileChooser")
      .implementedAs([&, object](sdbus::Result<sdbus::ObjectPath>&& result,
                                 const std::string& /*parent*/, const std::string& /*title*/,
                                 const Options& options) {
        const std::string name = text_option(options, "current_name");
        const std::string folder = bytes_option(options, "current_folder");
        {
          std::ofstream out(log, std::ios::app);
          out << nlohmann::json{{"method", "SaveFile"},
                                {"name", name},
                                {"folder", folder},
                                {"filters", filters_json(options)}}
                     .dump()
              << '\n';
        }
        const std::string caller = object->getCurrentlyProcessedMessage()->getSender();
        const std::string path = request_path(caller, text_option(options, "handle_token"));
        result.returnResults(sdbus::ObjectPath(path));

        const bool cancel = read_answer(answer_file) == "cancel";
        std::vector<std::string> uris;
        if (!cancel) uris.push_back(file_uri(folder.empty() ? name : folder + "/" + name));
        Options results{{"uris", sdbus::Variant(uris)}};
        // Sent to the caller alone: GTK listens without a match rule.
        auto request = sdbus::createObject(*connection, path);
        auto response = request->createSignal("org.freedesktop.portal.Request", "Response");
        response.setDestination(caller);
        response << static_cast<std::uint32_t>(cancel ? 1 : 0) << results;
        request->emitSignal(response);
      });
  // GTK_USE_PORTAL=1 also makes GLib ask the portal for proxies and the
  // network state; the run is on loopback, always connected and direct.
  object->registerMethod("Lookup")
      .onInterface("org.freedesktop.portal.ProxyResolver")
      .implementedAs(
          [](const std::string& /*uri*/) { return std::vector<std::string>{"direct://"}; });
  object->registerProperty("version")
      .onInterface("org.freedesktop.portal.NetworkMonitor")
      .withGetter([] { return std::uint32_t{3}; });
  object->registerMethod("GetStatus")
      .onInterface("org.freedesktop.portal.NetworkMonitor")
      .implementedAs([] {
        return Options{{"available", sdbus::Variant(true)},
                       {"metered", sdbus::Variant(false)},
                       {"connectivity", sdbus::Variant(std::uint32_t{4})}};  // full
      });
  object->finishRegistration();
  std::printf("ready\n");
  std::fflush(stdout);
  connection->enterEventLoop();
}
