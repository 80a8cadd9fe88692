// Records of the menu store as the page sees them. Each is written with its
// keys in declared order; MenuItem is also read from the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/json.h"
#include "core/json_read.h"

namespace qm::stores {

/// One menu item: one field per column of `menu_items`, in column order.
struct MenuItem {
  std::optional<std::int64_t> id;  // local id; none for an item not yet stored
  std::optional<std::int64_t> server_id;
  std::optional<std::int64_t> menu_id;
  std::optional<std::int64_t> s_no;
  std::string dish_name;
  std::string category;
  std::optional<std::string> description;
  double price = 0.0;
  std::optional<std::string> dish_image;
  std::string availability_status;
  std::optional<std::string> highlight_status;
  bool is_combo = false;
  bool is_mrp = false;
  std::string food_type;
  std::optional<std::string> created_at;
  std::optional<std::string> updated_at;
  bool deleted = false;
  bool synced = false;

  bool operator==(const MenuItem&) const = default;
};

/// Object form (unknown keys skipped, optional keys absent or null) or the
/// 18-element array form; failures name "struct MenuItem".
ReadError read_value(const Json& v, MenuItem& out);
/// All 18 keys in field order, absent values as null.
void to_json(OJson& j, const MenuItem& item);
/// The same object as compact JSON text, appended to `out`.
void write_json(std::string& out, const MenuItem& item);

/// One queued change of `pending_changes`; `data` is the stored JSON text.
struct MenuPendingChange {
  std::int64_t id = 0;
  std::optional<std::int64_t> item_id;
  std::optional<std::int64_t> server_id;
  std::string operation;
  std::string data;
  std::string created_at;
  std::int32_t retry_count = 0;
};

void to_json(OJson& j, const MenuPendingChange& change);

struct MenuSyncStatus {
  std::int32_t pending_changes = 0;
  std::optional<std::string> last_sync;
  bool is_syncing = false;  // the store never runs a sync itself
};

void to_json(OJson& j, const MenuSyncStatus& status);

}  // namespace qm::stores
