// launch_default_for_uri: hands a URI to the desktop's default application
// for it through GIO (the user's mimeapps.list and desktop entries decide
// which), never through a shell. Callers check the URI first: this function
// launches whatever it is given.
//
// Thread-safety: call it from the GTK main thread, where GIO's launch
// context lives.
#pragma once

#include <string>

#include "core/result.h"

namespace qm {

/// Answers once the application was started; fails with GLib's own text.
Result<void> launch_default_for_uri(const std::string& uri);

}  // namespace qm
