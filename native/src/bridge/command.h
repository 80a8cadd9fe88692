// The shape of one command-table row and the helpers handlers' adapters use.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/args.h"
#include "core/json.h"
#include "core/json_write.h"
#include "core/result.h"

namespace qm {

/// Where a command runs: on the task pool (answering when it ends) or to
/// completion inside the dispatch call.
enum class Run { task, dispatch };

/// Reads the command's arguments in table order and calls its handler.
using Handler = Result<OJson> (*)(const Args&);
/// The same for a command answering a long list, written as text row by row.
using ListHandler = Result<ListText> (*)(const Args&);

/// A row has a handler or, for a list the page may get in pieces, a list
/// handler.
struct CommandSpec {
  std::string_view name;
  Run run;
  Handler handler;
  ListHandler list = nullptr;
};

/// Every command the page can call. Names are unique (checked at start-up).
std::span<const CommandSpec> command_table();

/// Exact, case-sensitive, whole-name match; allocates nothing.
const CommandSpec* find_command(std::string_view name);

/// The first name that occurs twice in the table, or empty.
std::string_view duplicate_command_name();

/// Turns a handler's Result<T> into the JSON answer: values through their
/// JSON conversion, an empty result as null.
template <class T>
Result<OJson> answer(Result<T> r) {
  if (!r.ok()) return Error{r.error()};
  if constexpr (std::is_void_v<T>) {
    return OJson(nullptr);
  } else {
    return OJson(std::move(r).value());
  }
}

/// A list of records as text, each row written by its `write_json`.
template <class T>
Result<ListText> list_answer(Result<std::vector<T>> r) {
  if (!r.ok()) return Error{r.error()};
  return list_text(r.value());
}

}  // namespace qm
