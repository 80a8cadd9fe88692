/*
 * Looks up a call's arguments and words the failures for the kind of caller. The header's
 * templates go through find, then throw the text from missing_key or invalid; app and state throw
 * rather than hand out a null reference.
 */
#include "core/args.h"

#include <fmt/format.h>

namespace qm {

const Json* Args::find(std::string_view key) const {
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(key);
  return it == args_.end() ? nullptr : &*it;
}

std::string Args::missing_key(std::string_view key) const {
  switch (of_) {
    case ArgsOf::service:
      return fmt::format("{}: missing required key {}", command_, key);
    case ArgsOf::record:
      return fmt::format("missing field `{}`", key);
    case ArgsOf::command:
      break;
  }
  // A command's missing key is wrapped twice: key path of print_demo gives "invalid args `path`
  // for command `print_demo`: command print_demo missing required key path".
  return invalid(key, fmt::format("command {} missing required key {}", command_, key));
}

std::string Args::invalid(std::string_view key, const std::string& reason) const {
  switch (of_) {
    case ArgsOf::service:
      return fmt::format("{}: invalid `{}`: {}", command_, key, reason);
    case ArgsOf::record:
      return reason;
    case ArgsOf::command:
      break;
  }
  return fmt::format("invalid args `{}` for command `{}`: {}", key, command_, reason);
}

const AppHandle& Args::app() const {
  if (app_ == nullptr) {
    throw ArgumentError(invalid("appHandle", "the application handle is not available"));
  }
  return *app_;
}

HttpClient& Args::state() const {
  if (state_ == nullptr) {
    throw ArgumentError(fmt::format(
        "state not managed for field `state` on command `{}`. You must call `.manage()` "
        "before using this command",
        command_));
  }
  return *state_;
}

}  // namespace qm
