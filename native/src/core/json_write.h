// Writing the host's answers (OJson, keys in record order) fast.
//
// An ordered object looks keys up linearly, so operator[] and initializer
// lists cost a search (and an initializer list a temporary array) per key.
// Records write each key once, in order: `ObjectWriter` appends instead, which
// matters when a list of thousands of records is answered at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "core/json.h"

namespace qm {

/// The value, or JSON null when there is none.
template <class T>
OJson or_null(const std::optional<T>& v) {
  return v ? OJson(*v) : OJson(nullptr);
}

/// Makes `j` an empty object with room for `keys` keys, then appends each
/// key in the order given. The caller writes each key at most once.
class ObjectWriter {
 public:
  ObjectWriter(OJson& j, std::size_t keys) : j_(j) {
    j_ = OJson::object();
    j_.get_ref<OJson::object_t&>().reserve(keys);
  }
  template <class V>
  ObjectWriter& add(const char* key, V&& value) {
    j_.get_ref<OJson::object_t&>().emplace_back(key, OJson(std::forward<V>(value)));
    return *this;
  }

 private:
  OJson& j_;
};

}  // namespace qm
