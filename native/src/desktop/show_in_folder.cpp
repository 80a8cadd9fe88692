/*
 * Turns a path into a file URI and sends it, as a list of one, to the file manager in a blocking
 * D-Bus call. Bus exceptions end here as an Error.
 */
#include "desktop/show_in_folder.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include <fmt/format.h>
#include <sdbus-c++/sdbus-c++.h>

namespace qm {

std::string file_uri(const std::string& path) {
  std::string absolute = path;
  if (absolute.empty() || absolute.front() != '/') {
    std::error_code ec;
    auto p = std::filesystem::absolute(path, ec);
    // If resolving fails, the path is encoded as given.
    if (!ec) absolute = p.string();
  }
  std::string out = "file://";
  for (unsigned char c : absolute) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                      c == '~' || c == '/';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

Result<void> show_in_folder(const std::string& path) {
  try {
    auto connection = sdbus::createSessionBusConnection();
    auto proxy = sdbus::createProxy(*connection, "org.freedesktop.FileManager1",
                                    "/org/freedesktop/FileManager1");
    const std::vector<std::string> uris{file_uri(path)};
    // Waits for the reply, so the calling thread can be held for up to five seconds.
    proxy->callMethod("ShowItems")
        .onInterface("org.freedesktop.FileManager1")
        .withTimeout(std::chrono::seconds(5))
        .withArguments(uris, std::string());
    return {};
  } catch (const sdbus::Error& e) {
    return Error{e.getMessage().empty() ? e.what() : e.getMessage()};
  }
}

}  // namespace qm
