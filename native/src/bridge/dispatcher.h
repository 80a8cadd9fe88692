// Dispatcher: hands each named command from the page to its row of the
// command table.
//
// Task commands run on the task pool and answer when they end; in-dispatch
// commands run to completion inside `dispatch` on the calling thread.
// `Call::respond` (for a list command with `respond_list` set, that one) is
// called exactly once for every matched call, from the thread the command
// ran on; the shell's responder crosses to the GTK main loop itself.
//
// Thread-safety: `dispatch` keeps no state and may be called from any thread.
#pragma once

#include <functional>
#include <string>

#include <asio/thread_pool.hpp>

#include "core/app_handle.h"
#include "core/http_client.h"
#include "core/json.h"
#include "core/json_write.h"
#include "core/result.h"

namespace qm {

struct CommandSpec;

struct Call {
  std::string name;
  Json args;
  std::function<void(Result<OJson>)> respond;
  /// Takes a list command's answer as its text, when set; `respond` gets
  /// it as a value otherwise.
  std::function<void(Result<ListText>)> respond_list;
};

/// The text the page gets for a name no command has.
std::string unknown_command_text(std::string_view name);

class Dispatcher {
 public:
  Dispatcher(const AppHandle& app, HttpClient& client, asio::thread_pool& pool)
      : app_(app), client_(client), pool_(pool) {}

  /// True when the name is a command; the call then belongs to it. False
  /// leaves `call` untouched for the shell to answer.
  bool dispatch(Call& call);

  /// Runs one command's row synchronously: reads the arguments and calls the
  /// handler; argument errors and anything a library throws become the
  /// error text. Used by `dispatch` and by tests.
  Result<OJson> run(std::string_view name, const Json& args) const;

 private:
  /// A list command's answer as its text.
  Result<ListText> run_list(const CommandSpec& spec, const Json& args) const;
  template <class F>
  auto guarded(std::string_view name, F&& f) const -> decltype(f());

  const AppHandle& app_;
  HttpClient& client_;
  asio::thread_pool& pool_;
};

}  // namespace qm
