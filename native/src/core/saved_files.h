// SavedFiles: the files this process itself wrote for the page (the
// file-write service and download_file_to_downloads), remembered for the
// life of the process so that open_saved_file hands the system only those,
// never a file that something else put into the Downloads folder.
//
// A file is remembered by its resolved path together with the identity
// (device and inode) of the file written there, taken from the descriptor
// that wrote it, never read back through the name: a name whose file was
// replaced afterwards, by another file or by a symbolic link, even before
// it was remembered, does not count as saved.
//
// Thread-safety: every member may be called from any thread.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace qm {

/// A file's identity: the device and inode number it lives at.
struct FileId {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FileId&) const = default;

  /// The identity of the regular file open at `fd`; none for a descriptor
  /// that fstat cannot read or that is not a regular file.
  static std::optional<FileId> of_descriptor(int fd);
};

class SavedFiles {
 public:
  /// Remembers `written`, the file just written through its own descriptor,
  /// as the file saved at `path`; a path that does not resolve is not
  /// remembered.
  void remember(const std::filesystem::path& path, const FileId& written);

  /// Whether `path`, with `..` and every symbolic link resolved, is a
  /// remembered file and still the very file that was written.
  bool holds(const std::filesystem::path& path) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::filesystem::path, FileId> files_;
};

}  // namespace qm
