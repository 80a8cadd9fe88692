// The application data directory as the menu, customer and orders stores
// need it: resolved through the application handle and created when missing.
#pragma once

#include <filesystem>

#include "core/app_handle.h"
#include "core/result.h"

namespace qm::stores {

/// Resolves the directory and creates it with every missing parent (made
/// private to the user when created here). Fails with "Failed to get app
/// data directory: " or "Failed to create app data directory: " followed by
/// the resolver's or the system's text.
Result<std::filesystem::path> prepare_data_dir(const AppHandle& app);

}  // namespace qm::stores
