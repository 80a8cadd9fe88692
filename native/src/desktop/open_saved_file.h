// open_saved_file: opens a report the page saved into the user's Downloads
// folder with the desktop's default application for its type. Only a file
// that this process itself wrote there (AppHandle::saved_files) and that is
// still the file written, of a type the page saves reports in (.xlsx, .pdf,
// .csv), is opened: anything else in the folder (an installer or archive a
// browser saved, a file the page wrote under another type, a name replaced
// since by a link) is refused by name and nothing is launched. The path
// travels as a "file://" URI to the launcher, never through a shell.
#pragma once

#include <functional>
#include <string>

#include "core/app_handle.h"
#include "core/result.h"

namespace qm {

/// Starts the default application for a URI; the host passes
/// `launch_default_for_uri`, tests a recording fake.
using UriLauncher = std::function<Result<void>(const std::string& uri)>;

/// Answers once the launcher has accepted the file's URI. Fails with
/// "open_saved_file refused: <path> is not a saved file in the Downloads
/// folder" for a path outside it, a folder, a missing file, a file this
/// process did not save or not of a report type, with the Downloads
/// folder's own failure when it cannot be determined, and with the
/// launcher's text when the launch fails.
Result<void> open_saved_file(const AppHandle& app, const std::string& path,
                             const UriLauncher& launch);

}  // namespace qm
