#include "core/saved_files.h"

#include <sys/stat.h>

#include <system_error>

namespace qm {
namespace {

FileId id_of(const struct stat& st) {
  return FileId{static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace

std::optional<FileId> FileId::of_descriptor(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return id_of(st);
}

void SavedFiles::remember(const std::filesystem::path& path, const FileId& written) {
  std::error_code ec;
  // Where the name leads now only says under which path the file is kept;
  // whether that is the written file is decided by `holds`, by identity.
  auto resolved = std::filesystem::canonical(path, ec);
  if (ec) return;
  const std::lock_guard lock(mutex_);
  files_[std::move(resolved)] = written;
}

bool SavedFiles::holds(const std::filesystem::path& path) const {
  std::error_code ec;
  // canonical() resolves `..` and symbolic links and fails for a missing file.
  const auto resolved = std::filesystem::canonical(path, ec);
  if (ec) return false;
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::lock_guard lock(mutex_);
  const auto it = files_.find(resolved);
  return it != files_.end() && it->second == id_of(st);
}

}  // namespace qm
