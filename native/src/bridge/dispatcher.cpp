/*
 * Resolves a command name to its table row and runs that row's adapter, on the calling thread or
 * on the pool. Both run and run_list build the Args reader inside guarded, so a throw while
 * reading arguments or in the handler comes back as an Error.
 */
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

template <class F>
auto Dispatcher::guarded(std::string_view name, F&& f) const -> decltype(f()) {
  // The one place where exceptions stop: argument errors carry the page's
  // text; anything else a library throws becomes its message.
  try {
    return f();
  } catch (const ArgumentError& e) {
    return Error{e.what()};
  } catch (const std::exception& e) {
    return Error{e.what()};
  } catch (...) {
    return Error{fmt::format("command {} failed", name)};
  }
}

Result<ListText> Dispatcher::run_list(const CommandSpec& spec, const Json& args) const {
  return guarded(spec.name, [&]() -> Result<ListText> {
    const Args reader(spec.name, args, &app_, &client_);
    return spec.list(reader);
  });
}

Result<OJson> Dispatcher::run(std::string_view name, const Json& args) const {
  const CommandSpec* spec = find_command(name);
  if (spec == nullptr) return Error{unknown_command_text(name)};
  if (spec->list != nullptr) {
    auto list = run_list(*spec, args);
    if (!list.ok()) return Error{list.error()};
    // The list's text is parsed back into a value for callers that want one; parsing can throw, so
    // it is guarded too.
    return guarded(spec->name, [&]() -> Result<OJson> { return OJson::parse(list.value().text); });
  }
  return guarded(spec->name, [&]() -> Result<OJson> {
    const Args reader(spec->name, args, &app_, &client_);
    return spec->handler(reader);
  });
}

bool Dispatcher::dispatch(Call& call) {
  const CommandSpec* spec = find_command(call.name);
  if (spec == nullptr) return false;
  auto answer = [this, spec](Call& c) {
    if (spec->list != nullptr && c.respond_list) {
      c.respond_list(run_list(*spec, c.args));
    } else {
      c.respond(run(spec->name, c.args));
    }
  };
  if (spec->run == Run::dispatch) {
    answer(call);
    return true;
  }
  // The caller's Call may be gone before the task starts, so it is moved into the closure. The
  // closure also holds `this`, so the Dispatcher must outlive its queued tasks.
  asio::post(pool_, [answer, c = std::move(call)]() mutable { answer(c); });
  return true;
}

}  // namespace qm
