#include "core/saved_files.h"

#include <sys/stat.h>

#include <optional>
#include <system_error>

namespace qm {
namespace {

struct Found {
  std::filesystem::path path;
  unsigned long long device;
  unsigned long long inode;
};

// The regular file a path leads to, with its resolved path and identity.
std::optional<Found> find_file(const std::filesystem::path& path) {
  std::error_code ec;
  // canonical() resolves `..` and symbolic links and fails for a missing file.
  auto resolved = std::filesystem::canonical(path, ec);
  if (ec) return std::nullopt;
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return Found{std::move(resolved), static_cast<unsigned long long>(st.st_dev),
               static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace

void SavedFiles::remember(const std::filesystem::path& path) {
  auto found = find_file(path);
  if (!found) return;
  const std::lock_guard lock(mutex_);
  files_[found->path] = FileId{found->device, found->inode};
}

bool SavedFiles::holds(const std::filesystem::path& path) const {
  const auto found = find_file(path);
  if (!found) return false;
  const std::lock_guard lock(mutex_);
  const auto it = files_.find(found->path);
  return it != files_.end() && it->second == FileId{found->device, found->inode};
}

}  // namespace qm
