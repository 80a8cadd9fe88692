#include "desktop/desktop_services.h"

#include <fstream>
#include <regex>

#include <asio/post.hpp>
#include <fmt/format.h>

#include "core/description.h"
#include "core/json_read.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

Error not_supported(const ServiceCall& c) {
  return Error{fmt::format("{}.{} is not supported by this desktop shell", c.service, c.operation)};
}

// Reads a named argument of a service call, with the reader's own text.
template <class T>
Result<T> arg(const ServiceCall& c, const char* key) {
  if (!c.args.is_object() || !c.args.contains(key)) {
    return Error{fmt::format("{}.{}: missing required key {}", c.service, c.operation, key)};
  }
  T out{};
  if (auto err = read_value(c.args.at(key), out)) {
    return Error{fmt::format("{}.{}: invalid `{}`: {}", c.service, c.operation, key, *err)};
  }
  return out;
}

}  // namespace

DesktopServices::DesktopServices(const AppHandle& app, DesktopUi& ui, asio::thread_pool& pool,
                                 const PermissionTable& table, HttpPerformer http)
    : app_(app),
      ui_(ui),
      pool_(pool),
      table_(table),
      http_(std::move(http)),
      fs_scope_(app.downloads_dir().ok() ? app.downloads_dir().value() : fs::path()) {}

bool DesktopServices::shell_open_allowed(const std::string& uri) {
  static const std::regex pattern(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  return std::regex_search(uri, pattern);
}

void DesktopServices::call(const ServiceCall& c, bool from_own_page, Respond respond) {
  auto grant = table_.check(c.service, c.operation, c.window_label, from_own_page);
  if (!grant.ok()) return respond(Error{grant.error()});
  const std::string& s = c.service;
  const std::string& op = c.operation;

  if (s == "event") {
    if (op == "listen" || op == "unlisten") {  // listeners are kept by the page
      auto event = arg<std::string>(c, "event");
      return respond(event.ok() ? Result<OJson>(OJson(nullptr)) : Error{event.error()});
    }
    if (op == "emit" || op == "emit_to") {
      auto event = arg<std::string>(c, "event");
      if (!event.ok()) return respond(Error{event.error()});
      const OJson payload = c.args.contains("payload") ? OJson::parse(c.args["payload"].dump())
                                                       : OJson(nullptr);
      auto sent = app_.emit(event.value(), payload);
      return respond(sent.ok() ? Result<OJson>(OJson(nullptr)) : Error{sent.error()});
    }
  }
  if (s == "path") return respond(run_path(c));
  if (s == "fs") return respond(run_fs(c));
  if (s == "app") return respond(run_app(c));
  if (s == "shell" && op == "open") {
    auto uri = arg<std::string>(c, "path");
    if (!uri.ok()) return respond(Error{uri.error()});
    if (!shell_open_allowed(uri.value())) {
      return respond(Error{fmt::format("shell.open refused: {} is not a web, mail or telephone "
                                       "address",
                                       uri.value())});
    }
    auto opened = ui_.open_uri(uri.value());
    return respond(opened.ok() ? Result<OJson>(OJson(nullptr)) : Error{opened.error()});
  }
  if (s == "dialog") {
    if (op == "save") {
      ui_.save_dialog(c.args.value("options", Json::object()),
                      [this, respond](std::optional<std::string> path) {
                        if (!path) return respond(OJson(nullptr));
                        fs_scope_.allow_picked(*path);
                        respond(OJson(*path));
                      });
      return;
    }
    if (op == "open") return ui_.open_dialog(c.args.value("options", Json::object()), respond);
    if (op == "message") return ui_.message_dialog(c.args, respond);
  }
  if (s == "http" && op == "fetch") {
    auto url = arg<std::string>(c, "url");
    if (!url.ok()) return respond(Error{url.error()});
    // The scope is checked before any connection is made.
    if (!table_.url_allowed(*grant.value(), url.value())) {
      return respond(Error{PermissionTable::url_refused_text(url.value())});
    }
    if (!http_) return respond(not_supported(c));
    asio::post(pool_, [this, request = c.args, respond]() { respond(http_(request)); });
    return;
  }
  respond(not_supported(c));
}

Result<OJson> DesktopServices::run_path(const ServiceCall& c) const {
  const std::string& op = c.operation;
  if (op == "resolve_directory") {
    auto dir = arg<std::string>(c, "directory");
    if (!dir.ok()) return Error{dir.error()};
    if (dir.value() == "Download") {
      auto d = app_.downloads_dir();
      return d.ok() ? Result<OJson>(OJson(d.value().string())) : Error{d.error()};
    }
    if (dir.value() == "AppData") {
      auto d = app_.data_dir();
      return d.ok() ? Result<OJson>(OJson(d.value().string())) : Error{d.error()};
    }
    return Error{fmt::format("unknown base directory: {}", dir.value())};
  }
  if (op == "join" || op == "resolve") {
    auto parts = arg<std::vector<std::string>>(c, "paths");
    if (!parts.ok()) return Error{parts.error()};
    fs::path joined = op == "resolve" ? fs::current_path() : fs::path();
    for (const auto& p : parts.value()) joined /= p;
    return OJson(op == "resolve" ? joined.lexically_normal().string() : joined.string());
  }
  auto path = arg<std::string>(c, "path");
  if (!path.ok()) return Error{path.error()};
  const fs::path p(path.value());
  if (op == "normalize") return OJson(p.lexically_normal().string());
  if (op == "dirname") return OJson(p.parent_path().string());
  if (op == "basename") return OJson(p.filename().string());
  if (op == "extname") {
    const auto ext = p.extension().string();
    if (ext.empty()) return Error{fmt::format("{} has no extension", path.value())};
    return OJson(ext.substr(1));
  }
  if (op == "is_absolute") return OJson(p.is_absolute());
  return not_supported(c);
}

Result<OJson> DesktopServices::run_fs(const ServiceCall& c) const {
  const std::string& op = c.operation;
  if (op != "write_file" && op != "read_file") return not_supported(c);
  auto path = arg<std::string>(c, "path");
  if (!path.ok()) return Error{path.error()};
  const fs::path p(path.value());
  if (!fs_scope_.allows(p)) return Error{FsScope::forbidden_text(p)};
  if (op == "write_file") {
    auto data = arg<std::vector<std::uint8_t>>(c, "data");
    if (!data.ok()) return Error{data.error()};
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.value().data()),
              static_cast<std::streamsize>(data.value().size()));
    out.close();
    if (!out) return Error{fmt::format("failed to write {}", p.string())};
    return OJson(nullptr);
  }
  std::ifstream in(p, std::ios::binary);
  if (!in) return Error{fmt::format("failed to open {}", p.string())};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return OJson(bytes);
}

Result<OJson> DesktopServices::run_app(const ServiceCall& c) const {
  const std::string& op = c.operation;
  if (op == "name") return OJson(kProductName);
  if (op == "version") return OJson(kVersion);
  if (op == "identifier") return OJson(kBundleIdentifier);
  if (op == "bundle_type") return OJson("deb");
  if (op == "shell_version") return OJson(ui_.shell_version());
  if (op == "supports_multiple_windows") return OJson(false);
  return not_supported(c);
}

}  // namespace qm
