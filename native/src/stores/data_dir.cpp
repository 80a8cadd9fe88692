/*
 * Resolves the path before creating the directory, so a caller that receives a path knows that
 * both steps succeeded.
 */
#include "stores/data_dir.h"

#include "stores/store_files.h"

namespace qm::stores {

Result<std::filesystem::path> prepare_data_dir(const AppHandle& app) {
  auto dir = app.data_dir();
  if (!dir.ok()) return Error{"Failed to get app data directory: " + dir.error()};
  if (auto made = create_private_dir(dir.value()); !made.ok()) {
    return Error{"Failed to create app data directory: " + made.error()};
  }
  return std::move(dir).value();
}

}  // namespace qm::stores
