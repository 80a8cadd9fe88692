#include "desktop/open_saved_file.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "desktop/show_in_folder.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

// Whether `target` is `folder` itself or lies below it; both are resolved.
bool lies_inside(const fs::path& target, const fs::path& folder) {
  const fs::path relative = target.lexically_relative(folder);
  if (relative.empty() || relative == ".") return false;
  return *relative.begin() != "..";
}

// The types the page saves its reports in; the launcher picks an
// application by type, so nothing else is handed to it.
bool is_report_type(const fs::path& target) {
  const auto ext = target.extension();
  return ext == ".xlsx" || ext == ".pdf" || ext == ".csv";
}

}  // namespace

Result<void> open_saved_file(const AppHandle& app, const std::string& path,
                             const UriLauncher& launch) {
  const auto downloads = app.downloads_dir();
  if (!downloads.ok()) return Error{downloads.error()};
  const auto refused = [&] {
    return Error{fmt::format(
        "open_saved_file refused: {} is not a saved file in the Downloads folder", path)};
  };
  if (path.empty()) return refused();
  std::error_code ec;
  // canonical() resolves `..` and symbolic links and fails for a missing file.
  const fs::path target = fs::canonical(path, ec);
  if (ec) return refused();
  const fs::path folder = fs::canonical(downloads.value(), ec);
  if (ec) return refused();
  if (!lies_inside(target, folder) || !fs::is_regular_file(target, ec)) return refused();
  if (!is_report_type(target) || !app.saved_files().holds(target)) return refused();
  return launch(file_uri(target.string()));
}

}  // namespace qm
