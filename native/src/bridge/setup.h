// The setup hook: opens the local stores once at start-up, before the page
// can call any command. A store that fails writes its line to standard error
// and the others are still opened; the window opens whatever happens.
#pragma once

#include "core/app_handle.h"

namespace qm {

void setup_databases(const AppHandle& app);

}  // namespace qm
