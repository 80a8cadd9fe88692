// show_in_folder: asks the desktop's file manager to show a file in its
// folder, over D-Bus (org.freedesktop.FileManager1.ShowItems on the session
// bus). The path is never handed to a shell.
#pragma once

#include <string>

#include "core/result.h"

namespace qm {

/// "file://" URI of a path, every byte outside the unreserved set and "/"
/// percent-encoded; a relative path is taken from the working directory.
std::string file_uri(const std::string& path);

/// Answers once the file manager has accepted the request; the path is not
/// checked for existence. Fails with the bus's own error text.
Result<void> show_in_folder(const std::string& path);

}  // namespace qm
