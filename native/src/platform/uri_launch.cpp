#include "platform/uri_launch.h"

#include <memory>

#include <gio/gio.h>

namespace qm {

Result<void> launch_default_for_uri(const std::string& uri) {
  GError* raw_error = nullptr;
  const bool launched = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw_error);
  // Owned here so the text can be copied out before it is freed.
  const std::unique_ptr<GError, decltype(&g_error_free)> error(raw_error, &g_error_free);
  if (!launched) return Error{error ? error->message : "could not open the address"};
  return {};
}

}  // namespace qm
