// Reading page-sent JSON values into typed values, with the error texts the
// page sees ("invalid type: string \"x\", expected i32", "missing field `name`").
//
// Every reader answers std::nullopt on success or the failure text. Records
// are read through `read_record` from either their keyed form (an object,
// entries visited in ascending byte order of the keys, unknown keys skipped)
// or their positional form (an array in declaration order).
//
// A record type R opts in by declaring, in namespace qm,
//   ReadError read_value(const Json& v, R& out);
// usually implemented with `read_record` and a static field table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json.h"

namespace qm {

using ReadError = std::optional<std::string>;

/// "null", "boolean `true`", "integer `-1`", "floating point `2.0`",
/// "string \"x\"", "sequence" or "map".
std::string describe_value(const Json& v);

/// "invalid type: {found}, expected {expected}".
std::string invalid_type(const Json& v, std::string_view expected);
/// "invalid value: {found}, expected {expected}".
std::string invalid_value(const Json& v, std::string_view expected);

ReadError read_value(const Json& v, std::string& out);
ReadError read_value(const Json& v, bool& out);
ReadError read_value(const Json& v, double& out);
ReadError read_value(const Json& v, std::int64_t& out);
ReadError read_value(const Json& v, std::int32_t& out);
ReadError read_value(const Json& v, std::uint32_t& out);
ReadError read_value(const Json& v, std::uint8_t& out);
ReadError read_value(const Json& v, std::map<std::string, std::string>& out);
/// Any value, as sent: never fails.
ReadError read_value(const Json& v, Json& out);

template <class T>
ReadError read_value(const Json& v, std::vector<T>& out) {
  if (!v.is_array()) return invalid_type(v, "a sequence");
  std::vector<T> items;
  items.reserve(v.size());
  for (const auto& element : v) {
    T item{};
    if (auto err = read_value(element, item)) return err;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return std::nullopt;
}

/// An optional value: null gives none, anything else is read as T.
template <class T>
ReadError read_value(const Json& v, std::optional<T>& out) {
  if (v.is_null()) {
    out.reset();
    return std::nullopt;
  }
  T value{};
  if (auto err = read_value(v, value)) return err;
  out = std::move(value);
  return std::nullopt;
}

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

/// One field of a record: its key, whether it must be present, and how its
/// value is read into the record.
template <class R>
struct Field {
  std::string_view key;
  bool required;
  std::function<ReadError(const Json&, R&)> read;
};

/// A field bound to a member; optional members (std::optional) may be left
/// out or null, all others are required.
template <class R, class T>
Field<R> field(std::string_view key, T R::*member) {
  return Field<R>{key, !is_optional<T>::value,
                  [member](const Json& v, R& r) { return read_value(v, r.*member); }};
}

/// Reads a record from its keyed or positional form. `name` is the record's
/// type name as the error texts give it ("PrintKOTData"); `fields` are in
/// declaration order.
template <class R>
ReadError read_record(const Json& v, std::string_view name,
                      const std::vector<Field<R>>& fields, R& out) {
  R record{};
  if (v.is_object()) {
    std::vector<bool> seen(fields.size(), false);
    for (auto it = v.begin(); it != v.end(); ++it) {  // ascending key order
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key != it.key()) continue;
        if (seen[i]) return "duplicate field `" + it.key() + "`";
        if (auto err = fields[i].read(it.value(), record)) return err;
        seen[i] = true;
        break;
      }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].required && !seen[i]) {
        return "missing field `" + std::string(fields[i].key) + "`";
      }
    }
  } else if (v.is_array()) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i >= v.size()) {
        return "invalid length " + std::to_string(v.size()) + ", expected struct " +
               std::string(name) + " with " + std::to_string(fields.size()) +
               " elements";
      }
      if (auto err = fields[i].read(v[i], record)) return err;
    }
    if (v.size() > fields.size()) {
      return "invalid length " + std::to_string(v.size()) +
             ", expected fewer elements in array";
    }
  } else {
    return invalid_type(v, "struct " + std::string(name));
  }
  out = std::move(record);
  return std::nullopt;
}

}  // namespace qm
