/*
 * Converts menu records to JSON and reads a menu item back from it. Reading hands the shared
 * record reader a table that pairs each key with a member; writing walks the same 18 keys in one
 * template that serves both the JSON value and the text form. The table and the template have to
 * name the same keys in the same order, so that an item reads back from what was written for it.
 */
#include "stores/menu_records.h"

#include <vector>

#include "core/json_write.h"

namespace qm::stores {

ReadError read_value(const Json& v, MenuItem& out) {
  // Built on the first call and reused afterwards. The position of an entry is also its index in
  // the array form: in [null,5,...] the 5 lands in server_id, so moving an entry changes how
  // arrays are read.
  static const std::vector<Field<MenuItem>> kFields = {
      field("id", &MenuItem::id),
      field("server_id", &MenuItem::server_id),
      field("menu_id", &MenuItem::menu_id),
      field("s_no", &MenuItem::s_no),
      field("dish_name", &MenuItem::dish_name),
      field("category", &MenuItem::category),
      field("description", &MenuItem::description),
      field("price", &MenuItem::price),
      field("dish_image", &MenuItem::dish_image),
      field("availability_status", &MenuItem::availability_status),
      field("highlight_status", &MenuItem::highlight_status),
      field("is_combo", &MenuItem::is_combo),
      field("is_mrp", &MenuItem::is_mrp),
      field("food_type", &MenuItem::food_type),
      field("created_at", &MenuItem::created_at),
      field("updated_at", &MenuItem::updated_at),
      field("deleted", &MenuItem::deleted),
      field("synced", &MenuItem::synced),
  };
  return read_record(v, "MenuItem", kFields, out);
}

namespace {

// The 18 keys in field order, absent values as null, for either writer.
template <class Writer>
void write_fields(Writer&& w, const MenuItem& item) {
  w.add("id", item.id)
      .add("server_id", item.server_id)
      .add("menu_id", item.menu_id)
      .add("s_no", item.s_no)
      .add("dish_name", item.dish_name)
      .add("category", item.category)
      .add("description", item.description)
      .add("price", item.price)
      .add("dish_image", item.dish_image)
      .add("availability_status", item.availability_status)
      .add("highlight_status", item.highlight_status)
      .add("is_combo", item.is_combo)
      .add("is_mrp", item.is_mrp)
      .add("food_type", item.food_type)
      .add("created_at", item.created_at)
      .add("updated_at", item.updated_at)
      .add("deleted", item.deleted)
      .add("synced", item.synced);
}

}  // namespace

// The 18 equals the number of keys write_fields adds and has to change with it.
void to_json(OJson& j, const MenuItem& item) { write_fields(ObjectWriter(j, 18), item); }

void write_json(std::string& out, const MenuItem& item) { write_fields(TextWriter(out), item); }

// The stored text in data goes out as a JSON string, not as a nested object, so its quotes come
// out escaped: {"id":7} becomes "{\"id\":7}".
void to_json(OJson& j, const MenuPendingChange& change) {
  ObjectWriter(j, 7)
      .add("id", change.id)
      .add("item_id", or_null(change.item_id))
      .add("server_id", or_null(change.server_id))
      .add("operation", change.operation)
      .add("data", change.data)
      .add("created_at", change.created_at)
      .add("retry_count", change.retry_count);
}

void to_json(OJson& j, const MenuSyncStatus& status) {
  ObjectWriter(j, 3)
      .add("pending_changes", status.pending_changes)
      .add("last_sync", or_null(status.last_sync))
      .add("is_syncing", status.is_syncing);
}

}  // namespace qm::stores
