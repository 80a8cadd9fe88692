// Writing the host's answers (OJson, keys in record order) fast.
//
// An ordered object looks keys up linearly, so operator[] and initializer
// lists cost a search (and an initializer list a temporary array) per key.
// Records write each key once, in order: `ObjectWriter` appends instead, which
// matters when a list of thousands of records is answered at a time.
//
// A long list answered to the page need not become a JSON value at all:
// `TextWriter` writes a record straight into the text the value's compact
// dump would give, so a record type lists its fields once, as a template
// over the writer, and both writers go through the same list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  template <class T>
  ObjectWriter& add(const char* key, const std::optional<T>& value) {
    return add(key, or_null(value));
  }

 private:
  OJson& j_;
};

/// Appends one object to `out` as the text
/// `j.dump(-1, ' ', false, OJson::error_handler_t::replace)` gives for the
/// same keys and values, without building `j`. Keys are plain ASCII names
/// written as they are; each is written once. The object closes when the
/// writer goes.
class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) { out_ += '{'; }
  ~TextWriter() { out_ += '}'; }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  TextWriter& add(const char* key, std::string_view value);
  TextWriter& add(const char* key, const std::string& value) {
    return add(key, std::string_view(value));
  }
  TextWriter& add(const char* key, const char* value) { return add(key, std::string_view(value)); }
  TextWriter& add(const char* key, bool value);
  TextWriter& add(const char* key, std::int64_t value);
  TextWriter& add(const char* key, int value) { return add(key, std::int64_t{value}); }
  TextWriter& add(const char* key, double value);
  TextWriter& add(const char* key, std::nullptr_t);
  template <class T>
  TextWriter& add(const char* key, const std::optional<T>& value) {
    return value ? add(key, *value) : add(key, nullptr);
  }

 private:
  void key(const char* name);
  std::string& out_;
  bool first_ = true;
};

/// A value already built, appended to `out` as its compact dump.
void write_json(std::string& out, const OJson& value);

/// A list answer already written as JSON text, "[" row "," row … "]", and
/// where each row begins: handed to the page in pieces cut between rows
/// without being read again.
struct ListText {
  std::string text;
  std::vector<std::size_t> starts;
};

/// The rows as one list text; each row is written by the record's own
/// `write_json(std::string&, const T&)` (or, for rows that are values
/// already, by the one above).
template <class T>
ListText list_text(const std::vector<T>& rows) {
  ListText list;
  list.starts.reserve(rows.size());
  list.text += '[';
  for (const T& row : rows) {
    if (!list.starts.empty()) list.text += ',';
    list.starts.push_back(list.text.size());
    write_json(list.text, row);
    // Rows of one list are alike in length: room for all of them at once
    // instead of copying the text each time it outgrows its buffer.
    if (list.starts.size() == 1) list.text.reserve(list.text.size() * rows.size() * 5 / 4);
  }
  list.text += ']';
  return list;
}

}  // namespace qm
