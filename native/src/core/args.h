// Args: one command's named arguments, read in the order the command table
// gives them. The page's camelCase key meets the handler's parameter here
// and nowhere else.
//
// A key that is missing or a value that does not read as its type ends the
// command: the reader throws ArgumentError, which only the dispatcher
// catches and turns into the page's error text, so the handler never runs.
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

class Args {
 public:
  /// `args` is the call's argument object; anything that is not an object
  /// (a missing argument object) reads as empty.
  Args(std::string_view command, const Json& args, const AppHandle* app, HttpClient* state)
      : command_(command), args_(args), app_(app), state_(state) {}

  /// A required argument.
  template <class T>
  T get(std::string_view key) const {
    const Json* v = find(key);
    if (v == nullptr) throw ArgumentError(missing_key(key));
    T out{};
    if (auto err = read_value(*v, out)) throw ArgumentError(invalid(key, *err));
    return out;
  }

  /// An optional argument: a missing key and null both give none.
  template <class T>
  std::optional<T> optional(std::string_view key) const {
    const Json* v = find(key);
    if (v == nullptr || v->is_null()) return std::nullopt;
    T out{};
    if (auto err = read_value(*v, out)) throw ArgumentError(invalid(key, *err));
    return out;
  }

  /// The application handle the shell supplies.
  const AppHandle& app() const;
  /// The managed HTTP client the shell supplies.
  HttpClient& state() const;

  std::string_view command() const { return command_; }

 private:
  const Json* find(std::string_view key) const;
  std::string missing_key(std::string_view key) const;
  std::string invalid(std::string_view key, const std::string& reason) const;

  std::string_view command_;
  const Json& args_;
  const AppHandle* app_;
  HttpClient* state_;
};

}  // namespace qm
