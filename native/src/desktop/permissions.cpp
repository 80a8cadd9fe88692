/*
 * Decides what a call from the page may do and touch. PermissionTable::check finds the grant by
 * service, operation and window label; for HTTP, url_allowed then takes that grant and compares
 * the address's scheme, host and port with the configured servers. FsScope resolves links in a
 * path before comparing it with Downloads or the picked path. The table does not change once
 * built, while the picked path changes with each save dialog and is read and written under a
 * mutex.
 */
#include "desktop/permissions.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/ascii.h"

// QUILLMAR_PRODUCTION_SERVER, QUILLMAR_PREPRODUCTION_SERVER and
// QUILLMAR_INSTALLER_SERVER come from the build (servers.json).

namespace qm {
namespace {

// Granted operations, by service. Every grant applies to any window ("*");
// the HTTP operations carry scopes 1 to 5.
std::vector<Grant> granted_operations() {
  std::vector<Grant> g;
  auto add = [&g](std::string_view service, std::initializer_list<std::string_view> ops) {
    // Window pattern and scope keep their defaults, "*" and 0. Grant holds string views, so the
    // names passed in must outlive the table, as literals do.
    for (auto op : ops) g.push_back(Grant{service, op});
  };
  add("app", {"version", "name", "shell_version", "identifier", "bundle_type",
              "supports_multiple_windows", "register_listener", "remove_listener"});
  add("dialog", {"message", "open", "save", "save"});  // the save dialog is granted twice
  add("event", {"emit", "emit_to", "listen", "unlisten"});
  add("fs", {"create", "open", "read_file", "write", "write_file"});
  // Numbers the operations in list order, from fetch as 1 to fetch_cancel_body as 5. url_allowed
  // needs the number to be other than 0.
  int scope = 1;
  for (auto op : {"fetch", "fetch_send", "fetch_read_body", "fetch_cancel", "fetch_cancel_body"}) {
    g.push_back(Grant{"http", op, "*", scope++});
  }
  add("image", {"new", "from_bytes", "from_path", "rgba", "size"});
  add("menu", {"new", "create_default", "append", "prepend", "insert", "remove", "remove_at",
               "items", "get", "popup", "text", "set_text", "is_enabled", "set_enabled",
               "is_checked", "set_checked", "set_accelerator", "set_icon", "set_as_app_menu",
               "set_as_window_menu", "set_as_windows_menu", "set_as_help_menu"});
  add("path", {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname",
               "basename", "is_absolute"});
  add("resources", {"close"});
  add("shell", {"open"});
  add("tray", {"new", "get_by_id", "remove_by_id", "set_icon", "set_icon_as_template",
               "set_menu", "set_show_menu_on_left_click", "set_menu_on_left_click", "set_title",
               "set_tooltip", "set_visible", "set_temp_dir_path"});
  add("webview", {"get_all_webviews", "webview_position", "webview_size",
                  "internal_toggle_devtools"});
  add("window", {"get_all_windows", "scale_factor", "inner_position", "outer_position",
                 "inner_size", "outer_size", "current_monitor", "primary_monitor",
                 "monitor_from_point", "available_monitors", "cursor_position", "is_enabled",
                 "is_focused", "is_visible", "is_maximized", "is_minimized", "is_fullscreen",
                 "is_resizable", "is_maximizable", "is_minimizable", "is_closable",
                 "is_decorated", "is_always_on_top", "theme", "title",
                 "internal_toggle_maximize"});
  return g;
}

// Makes an address without a port equal to one that spells out the default, as with https and
// ":443". Expects the scheme in lower case.
int default_port(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return 0;
}

}  // namespace

ServerSettings ServerSettings::from_build() {
  ServerSettings s;
  s.production = QUILLMAR_PRODUCTION_SERVER;
  s.preproduction = QUILLMAR_PREPRODUCTION_SERVER;
  s.installer = QUILLMAR_INSTALLER_SERVER;
  return s;
}

// Walks both strings once and, on a mismatch, goes back to the latest star. With "m*n" and "main",
// the star first takes nothing, then "a", then "ai", after which "n" matches and both strings are
// used up.
bool glob_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the star and the text position after it, trying first to let it match nothing.
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      // Lets the star take one more character and retries the pattern just after it.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over means the text was too short, as with "main?" against "main".
  return p == pattern.size();
}

std::optional<UrlPattern> parse_origin(std::string_view url) {
  const auto sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return std::nullopt;
  UrlPattern o;
  o.scheme = ascii_lower(url.substr(0, sep));
  std::string_view rest = url.substr(sep + 3);
  // The host part ends at the first of these characters, so a server name placed later, in a path
  // or query, is not taken for the host. A backslash counts because browsers read it as a slash in
  // web addresses.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view host = authority;
  o.port = default_port(o.scheme);
  // Handled apart because the address has colons of its own: "[::1]:8000" gives host "[::1]",
  // brackets kept, and port 8000.
  if (host.front() == '[') {  // IPv6 literal
    const auto close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view after = host.substr(close + 1);
    host = host.substr(0, close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      try {
        o.port = std::stoi(std::string(after.substr(1)));
      } catch (...) {
        return std::nullopt;
      }
    }
  } else if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
    // The length limit keeps the number within int, so the stoi below cannot throw.
    const std::string_view digits = host.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    o.port = std::stoi(std::string(digits));
    host = host.substr(0, colon);
  }
  if (host.empty()) return std::nullopt;
  o.host = ascii_lower(host);
  return o;
}

PermissionTable::PermissionTable(const ServerSettings& servers) : grants_(granted_operations()) {
  for (const auto& server :
       {servers.development, servers.production, servers.preproduction, servers.installer}) {
    // A setting that does not parse adds no pattern, so it admits nothing.
    if (auto o = parse_origin(server)) http_.push_back(*o);
  }
}

const PermissionTable& PermissionTable::resolved() {
  // Built on the first call and kept until the program ends, so grant pointers taken from it stay
  // valid.
  static const PermissionTable table(ServerSettings::from_build());
  return table;
}

// Names are compared exactly, including case. The pointer returned refers to an entry of this
// table and must not outlive it.
Result<const Grant*> PermissionTable::check(std::string_view service, std::string_view operation,
                                            std::string_view window_label,
                                            bool from_own_page) const {
  if (from_own_page) {
    for (const auto& g : grants_) {
      if (g.service == service && g.operation == operation &&
          glob_match(g.window_pattern, window_label)) {
        return &g;
      }
    }
  }
  return Error{fmt::format("{}.{} not allowed: the permission table does not grant it to this "
                           "window",
                           service, operation)};
}

bool PermissionTable::url_allowed(const Grant& grant, std::string_view url) const {
  // Grants outside HTTP carry scope 0 and admit no address.
  if (grant.scope == 0) return false;
  const auto origin = parse_origin(url);
  if (!origin) return false;
  // The host must be equal as a whole, so "api.example.test.evil.test" does not pass for
  // "api.example.test".
  return std::any_of(http_.begin(), http_.end(), [&](const UrlPattern& p) {
    return p.scheme == origin->scheme && p.host == origin->host && p.port == origin->port;
  });
}

std::string PermissionTable::url_refused_text(std::string_view url) {
  return fmt::format("url not allowed on the configured scope: {}", url);
}

namespace {

// The file a path names, with "..", every existing symbolic link on the way
// and a link at its end (also one whose target does not exist yet, which a
// write would create) resolved.
std::optional<std::filesystem::path> resolve_target(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::path current = path.lexically_normal();
  // The limit ends a loop such as a link to b and b to a, which would otherwise never finish.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    // The weak form accepts folders that do not exist yet, resolving the part that does.
    const fs::path parent = fs::weakly_canonical(current.parent_path(), ec);
    if (ec) return std::nullopt;
    const fs::path full = current.filename().empty() ? parent : parent / current.filename();
    if (!fs::is_symlink(fs::symlink_status(full, ec))) return full;
    const fs::path target = fs::read_symlink(full, ec);
    if (ec) return std::nullopt;
    // A relative target counts from the link's own folder: "../x/f" in /d becomes /x/f. The result
    // may be a link again, hence another round.
    current = (target.is_absolute() ? target : parent / target).lexically_normal();
  }
  return std::nullopt;  // a loop of links
}

}  // namespace

void FsScope::allow_picked(const std::filesystem::path& path) {
  auto resolved = resolve_target(path);
  const std::lock_guard lock(mutex_);
  // Replaces the earlier pick. The path is resolved before the lock is taken, so no disk access
  // happens under it.
  picked_ = resolved ? *resolved : path.lexically_normal();
}

bool FsScope::allows(const std::filesystem::path& path) const {
  // A relative path would depend on the current directory.
  if (path.empty() || !path.is_absolute()) return false;
  // Resolve ".." and every symbolic link, so neither can lead out of the
  // folder.
  const auto resolved = resolve_target(path);
  if (!resolved) return false;
  const auto& target = *resolved;
  std::error_code ec;
  {
    // Compared before Downloads, so a picked path is admitted even when that folder is unknown.
    const std::lock_guard lock(mutex_);
    if (picked_ && *picked_ == target) return true;
  }
  if (downloads_.empty()) return false;
  const auto root = std::filesystem::weakly_canonical(downloads_, ec);
  if (ec) return false;
  auto r = root.begin();
  auto t = target.begin();
  // Compares whole components, so "Downloads-other" is not inside "Downloads". The empty check
  // skips the last component left by a trailing slash.
  for (; r != root.end() && !r->empty(); ++r, ++t) {
    if (t == target.end() || *r != *t) return false;
  }
  return t != target.end();  // strictly below the folder
}

// Tells a write whether it may replace the file at this path, as the user agreed in the dialog, or
// has to find a free name.
bool FsScope::is_picked(const std::filesystem::path& path) const {
  if (path.empty() || !path.is_absolute()) return false;
  const auto resolved = resolve_target(path);
  if (!resolved) return false;
  const std::lock_guard lock(mutex_);
  return picked_ && *picked_ == *resolved;
}

std::string FsScope::forbidden_text(const std::filesystem::path& path) {
  return fmt::format("forbidden path: {}", path.string());
}

}  // namespace qm
