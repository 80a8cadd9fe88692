// sql(): runs a block of SQLiteCpp calls and answers its value, or SQLite's
// own message as the error text when a statement fails. A block that itself
// answers a Result<T> is passed through unchanged.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <type_traits>

#include "core/result.h"

namespace qm::stores {

template <class T>
struct is_result : std::false_type {};
template <class T>
struct is_result<Result<T>> : std::true_type {};

template <class F>
auto sql(F&& body) {
  using R = std::invoke_result_t<F&>;
  using Out = std::conditional_t<is_result<R>::value, R, Result<R>>;
  try {
    if constexpr (std::is_void_v<R>) {
      body();
      return Out{};
    } else {
      return Out(body());
    }
  } catch (const SQLite::Exception& e) {
    return Out(Error{e.what()});
  }
}

}  // namespace qm::stores
