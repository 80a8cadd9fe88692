// SavedFiles: the files this process itself wrote for the page (the
// file-write service and download_file_to_downloads), remembered for the
// life of the process so that open_saved_file hands the system only those,
// never a file that something else put into the Downloads folder.
//
// A file is remembered by its resolved path together with the identity
// (device and inode) of the file written there; a name whose file was
// replaced afterwards, by another file or by a symbolic link, no longer
// counts as saved.
//
// Thread-safety: every member may be called from any thread.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>

namespace qm {

class SavedFiles {
 public:
  /// Remembers the file now at `path`; a path that does not resolve to a
  /// regular file is not remembered.
  void remember(const std::filesystem::path& path);

  /// Whether `path`, with `..` and every symbolic link resolved, is a
  /// remembered file and still the very file that was written.
  bool holds(const std::filesystem::path& path) const;

 private:
  struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileId&) const = default;
  };

  mutable std::mutex mutex_;
  std::map<std::filesystem::path, FileId> files_;
};

}  // namespace qm
