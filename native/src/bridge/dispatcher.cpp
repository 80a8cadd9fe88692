#include "bridge/dispatcher.h"

#include <exception>
#include <utility>

#include <asio/post.hpp>
#include <fmt/format.h>

#include "core/args.h"
#include "bridge/command.h"

namespace qm {

std::string unknown_command_text(std::string_view name) {
  return fmt::format("command {} not found", name);
}

Result<OJson> Dispatcher::run(std::string_view name, const Json& args) const {
  const CommandSpec* spec = find_command(name);
  if (spec == nullptr) return Error{unknown_command_text(name)};
  // The one place where exceptions stop: argument errors carry the page's
  // text; anything else a library throws becomes its message.
  try {
    const Args reader(spec->name, args, &app_, &client_);
    return spec->handler(reader);
  } catch (const ArgumentError& e) {
    return Error{e.what()};
  } catch (const std::exception& e) {
    return Error{e.what()};
  } catch (...) {
    return Error{fmt::format("command {} failed", name)};
  }
}

bool Dispatcher::dispatch(Call& call) {
  const CommandSpec* spec = find_command(call.name);
  if (spec == nullptr) return false;
  if (spec->run == Run::dispatch) {
    auto result = run(spec->name, call.args);
    call.respond(std::move(result));
    return true;
  }
  asio::post(pool_, [this, spec, c = std::move(call)]() mutable {
    c.respond(run(spec->name, c.args));
  });
  return true;
}

}  // namespace qm
