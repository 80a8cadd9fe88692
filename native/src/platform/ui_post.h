// The only way worker threads reach GTK or WebKit: queue a function on the
// GTK main loop.
#pragma once

#include <functional>

namespace qm::ui {

/// Runs `fn` on the GTK main loop, soon; safe from any thread.
void post(std::function<void()> fn);

}  // namespace qm::ui
