// Args: one call's named arguments, read in the order its handler gives
// them: a command of the command table, a desktop-service operation, or a
// request record handed on whole. The page's camelCase key meets the
// handler's parameter here and nowhere else.
//
// A key that is missing or a value that does not read as its type ends the
// call: the reader throws ArgumentError, which only the caller's one wrapper
// (the dispatcher, the desktop services) catches and turns into the page's
// error text, so the handler never runs.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/app_handle.h"
#include "core/http_client.h"
#include "core/json.h"
#include "core/json_read.h"

namespace qm {

class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Whose arguments are read, which decides how a failure reads.
enum class ArgsOf {
  /// A command: "invalid args `{key}` for command `{name}`: {reason}", a
  /// missing key's reason being "command {name} missing required key {key}".
  command,
  /// A desktop-service operation, `name` "{service}.{op}":
  /// "{name}: missing required key {key}", "{name}: invalid `{key}`: {reason}".
  service,
  /// A record handed on whole: the reader's text alone, a missing key's
  /// "missing field `{key}`".
  record,
};

class Args {
 public:
  /// `args` is the call's argument object; anything that is not an object
  /// (a missing argument object) reads as empty. `name` and `args` must
  /// outlive the reader.
  Args(std::string_view command, const Json& args, const AppHandle* app, HttpClient* state)
      : of_(ArgsOf::command), command_(command), args_(args), app_(app), state_(state) {}
  /// A reader without the application handle and managed client.
  Args(ArgsOf of, std::string_view name, const Json& args)
      : of_(of), command_(name), args_(args), app_(nullptr), state_(nullptr) {}

  /// A required argument.
  template <class T>
  T get(std::string_view key) const {
    const Json* v = find(key);
    if (v == nullptr) throw ArgumentError(missing_key(key));
    return read<T>(key, *v);
  }

  /// An optional argument: a missing key and null both give none.
  template <class T>
  std::optional<T> optional(std::string_view key) const {
    const Json* v = find(key);
    if (v == nullptr || v->is_null()) return std::nullopt;
    return read<T>(key, *v);
  }

  /// An argument that may be left out: a missing key gives `fallback`; a
  /// present one, null included, must read as T.
  template <class T>
  T get_or(std::string_view key, T fallback) const {
    const Json* v = find(key);
    return v == nullptr ? std::move(fallback) : read<T>(key, *v);
  }

  /// The argument value as sent, for a handler that hands it on unread (a
  /// dialog's options, a request performed elsewhere).
  const Json& all() const { return args_; }

  /// The application handle the shell supplies.
  const AppHandle& app() const;
  /// The managed HTTP client the shell supplies.
  HttpClient& state() const;

  /// The command's name, or the operation's "{service}.{op}".
  std::string_view command() const { return command_; }

 private:
  template <class T>
  T read(std::string_view key, const Json& v) const {
    T out{};
    if (auto err = read_value(v, out)) throw ArgumentError(invalid(key, *err));
    return out;
  }
  const Json* find(std::string_view key) const;
  std::string missing_key(std::string_view key) const;
  std::string invalid(std::string_view key, const std::string& reason) const;

  ArgsOf of_;
  std::string_view command_;
  const Json& args_;
  const AppHandle* app_;
  HttpClient* state_;
};

}  // namespace qm
