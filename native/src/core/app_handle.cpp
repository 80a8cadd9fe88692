#include "core/app_handle.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace qm {
namespace {

std::filesystem::path env_path(const char* name) {
  const char* v = std::getenv(name);
  return (v != nullptr && *v != '\0') ? std::filesystem::path(v) : std::filesystem::path();
}

// XDG_DOWNLOAD_DIR from user-dirs.dirs ("$HOME/…" or an absolute path).
std::filesystem::path xdg_download_dir(const std::filesystem::path& home) {
  std::filesystem::path config = env_path("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home / ".config";
  if (config.empty()) return {};
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_DOWNLOAD_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(kKey, 0) != 0) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return {};
      return home / std::filesystem::path(value.substr(5)).relative_path();
    }
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

// Whether `folder` is `home` or a folder above it, once `..`, a trailing
// separator and the symbolic links that exist are resolved.
bool holds_home(const std::filesystem::path& folder, const std::filesystem::path& home) {
  std::error_code ec;
  const auto resolved = [&ec](const std::filesystem::path& p) {
    auto r = std::filesystem::weakly_canonical(p, ec);
    if (ec) r = p.lexically_normal();
    return r.has_filename() ? r : r.parent_path();
  };
  const auto relative = resolved(home).lexically_relative(resolved(folder));
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

AppHandle AppHandle::from_environment(EventEmitter emit) {
  const std::filesystem::path home = env_path("HOME");
  std::filesystem::path data = env_path("XDG_DATA_HOME");
  if (data.empty() && !home.empty()) data = home / ".local" / "share";
  if (!data.empty()) data /= kBundleIdentifier;
  std::filesystem::path downloads = xdg_download_dir(home);
  if (downloads.empty() && !home.empty()) {
    downloads = home / "Downloads";
  } else if (!home.empty() && holds_home(downloads, home)) {
    // The entry names home or a folder above it: ~/Downloads takes its
    // place and is made now. A folder that cannot be made now is reported
    // by the first write there.
    downloads = home / "Downloads";
    std::error_code ec;
    std::filesystem::create_directories(downloads, ec);
  }
  return AppHandle(std::move(data), std::move(downloads), std::move(emit));
}

AppHandle::AppHandle(std::filesystem::path data_dir, std::filesystem::path downloads_dir,
                     EventEmitter emit)
    : data_dir_(std::move(data_dir)),
      downloads_dir_(std::move(downloads_dir)),
      emit_(std::move(emit)),
      saved_files_(std::make_shared<SavedFiles>()) {}

Result<std::filesystem::path> AppHandle::data_dir() const {
  if (data_dir_.empty()) return Error{"unknown path"};
  return data_dir_;
}

Result<std::filesystem::path> AppHandle::downloads_dir() const {
  if (downloads_dir_.empty()) return Error{"Could not determine the Downloads folder"};
  return downloads_dir_;
}

Result<void> AppHandle::emit(const std::string& event, const OJson& payload) const {
  if (!emit_) return Error{"no event channel to the page"};
  return emit_(event, payload);
}

}  // namespace qm
