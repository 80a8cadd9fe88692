// AppHandle: what the shell gives commands that declare the application
// handle (`appHandle` / `app`): the per-user data directory, the Downloads
// folder, a channel for events to the page, and the record of the files
// this process saved for the page (shared by every copy of the handle).
//
// Thread-safety: the paths are immutable after construction; `emit` and
// the saved-file record may be used from any thread (the shell's emitter
// crosses to the GTK main loop itself).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/json.h"
#include "core/result.h"
#include "core/saved_files.h"

namespace qm {

inline constexpr const char* kBundleIdentifier = "com.quillmar.restaurant-management";

using EventEmitter = std::function<Result<void>(const std::string& event, const OJson& payload)>;

class AppHandle {
 public:
  /// Paths resolved from the environment: $XDG_DATA_HOME (else
  /// ~/.local/share) joined with the bundle identifier; the XDG download
  /// directory, else ~/Downloads (not created here; a download creates it).
  /// The XDG entry is not used when it names the home folder itself (what
  /// the user-dirs tool writes once the Downloads folder was removed) or a
  /// folder above it: a Downloads scope there would admit ~/.config and the
  /// rest of home. ~/Downloads takes its place and is then created when
  /// missing (with the default mode, as a download creates it).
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
  /// The files this process wrote for the page, for the life of the process.
  SavedFiles& saved_files() const { return *saved_files_; }

 private:
  std::filesystem::path data_dir_;
  std::filesystem::path downloads_dir_;
  EventEmitter emit_;
  std::shared_ptr<SavedFiles> saved_files_;
};

}  // namespace qm
