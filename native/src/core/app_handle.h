// AppHandle: what the shell gives commands that declare the application
// handle (`appHandle` / `app`): the per-user data directory, the Downloads
// folder, and a channel for events to the page.
//
// Thread-safety: immutable after construction; `emit` may be called from any
// thread (the shell's emitter crosses to the GTK main loop itself).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/json.h"
#include "core/result.h"

namespace qm {

inline constexpr const char* kBundleIdentifier = "com.quillmar.restaurant-management";

using EventEmitter = std::function<Result<void>(const std::string& event, const OJson& payload)>;

class AppHandle {
 public:
  /// Paths resolved from the environment: $XDG_DATA_HOME (else
  /// ~/.local/share) joined with the bundle identifier; the XDG download
  /// directory (else ~/Downloads).
  static AppHandle from_environment(EventEmitter emit);

  AppHandle(std::filesystem::path data_dir, std::filesystem::path downloads_dir,
            EventEmitter emit);

  /// The application data directory; it is not created here. Fails with
  /// "unknown path" when no home directory can be determined.
  Result<std::filesystem::path> data_dir() const;
  /// The user's Downloads folder; fails when it cannot be determined.
  Result<std::filesystem::path> downloads_dir() const;
  /// Sends an event to every listener of that name in the page.
  Result<void> emit(const std::string& event, const OJson& payload) const;

 private:
  std::filesystem::path data_dir_;
  std::filesystem::path downloads_dir_;
  EventEmitter emit_;
};

}  // namespace qm
