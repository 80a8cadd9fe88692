// The page's permissions for the desktop services (events, paths, files,
// dialogs, HTTP, shell opening, …): which operations it may call, from which
// window, and which addresses and paths those operations may touch. Fixed
// at build time; the program's own commands are not in the table and are
// handled by the dispatcher.
//
// Thread-safety: the table is immutable; FsScope guards its picked path.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace qm {

/// One granted operation: the service and its operation name, the window
/// patterns it applies to, and the HTTP scope it is checked against.
struct Grant {
  std::string_view service;
  std::string_view operation;
  std::string_view window_pattern = "*";
  int scope = 0;  // per-operation scope number; 0 for none
};

/// "scheme://host[:port]/**": an address on that server, any path.
struct UrlPattern {
  std::string scheme;
  std::string host;
  int port = 0;
};

/// The maker's servers in the HTTP address list (build-time settings).
struct ServerSettings {
  std::string development = "http://localhost:8000";
  std::string production;
  std::string preproduction;
  std::string installer;
  static ServerSettings from_build();
};

class PermissionTable {
 public:
  explicit PermissionTable(const ServerSettings& servers);
  /// The table built into the host.
  static const PermissionTable& resolved();

  /// The program's own commands have no entries here.
  static constexpr bool kOwnCommandsHaveEntries = false;

  /// The grant for a call, or the refusal text naming the operation. Only
  /// our own page gets grants.
  Result<const Grant*> check(std::string_view service, std::string_view operation,
                             std::string_view window_label, bool from_own_page) const;

  /// Whether `url` is admitted by the scope of an HTTP grant.
  bool url_allowed(const Grant& grant, std::string_view url) const;
  /// The refusal text for an address outside the list.
  static std::string url_refused_text(std::string_view url);

  const std::vector<Grant>& grants() const { return grants_; }
  const std::vector<UrlPattern>& http_patterns() const { return http_; }

 private:
  std::vector<Grant> grants_;
  std::vector<UrlPattern> http_;  // the same list for HTTP scopes 1 to 5
};

/// Glob match of a window label ("*" any run of characters, "?" one).
bool glob_match(std::string_view pattern, std::string_view text);

/// Parses "scheme://host[:port]…"; none for anything else, including an
/// address with user information.
std::optional<UrlPattern> parse_origin(std::string_view url);

/// The file-system scope: the Downloads folder at any depth, plus the path
/// the user has just picked in the save dialog.
class FsScope {
 public:
  explicit FsScope(std::filesystem::path downloads) : downloads_(std::move(downloads)) {}

  /// Admits exactly this path (from the save dialog) until another is picked.
  void allow_picked(const std::filesystem::path& path);
  /// Whether the path, with ".." and symbolic links resolved, lies inside
  /// Downloads or is the picked path.
  bool allows(const std::filesystem::path& path) const;
  /// Whether the path, resolved the same way, is the picked path.
  bool is_picked(const std::filesystem::path& path) const;
  /// The refusal text naming the path.
  static std::string forbidden_text(const std::filesystem::path& path);

 private:
  std::filesystem::path downloads_;
  mutable std::mutex mutex_;
  std::optional<std::filesystem::path> picked_;
};

}  // namespace qm
