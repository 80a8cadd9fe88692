/*
 * Carries a heap-boxed function through GLib's C callbacks as a one-shot idle source.
 */
#include "platform/ui_post.h"

#include <glib.h>

namespace qm::ui {

void post(std::function<void()> fn) {
  auto* boxed = new std::function<void()>(std::move(fn));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // Keeping the source would run it again; removal triggers the deleter below.
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace qm::ui
