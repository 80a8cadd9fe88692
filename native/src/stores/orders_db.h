// The orders store: orders taken or changed while the cloud back end is out
// of reach, a cached copy of the cloud's recent orders, and a small key/value
// cache of texts, all in `orders_offline.db` in the application data
// directory. It keeps what the page hands over byte for byte and never
// interprets it.
//
// Ownership: one connection for the whole process, held in the lock-guarded
// slot DB_CONNECTION. `orders_db_init` fills the slot once at start-up; the
// operations below only use it.
//
// Thread-safety: every operation holds the slot's lock from its first
// statement until it answers, so operations never interleave; they may be
// called from any thread.
//
// Failures: an operation answers "Database connection not initialized" when
// the slot is empty, otherwise SQLite's own message without a prefix. Each
// statement runs in autocommit mode; what ran before a failure stays done.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app_handle.h"
#include "core/json.h"
#include "core/json_read.h"
#include "core/result.h"

namespace qm::stores {

/// One row of `offline_orders`; fields in column order.
struct OfflineOrder {
  std::string temp_id;
  std::string order_data;  // the order request as JSON text, never parsed here
  std::string status;
  std::int64_t timestamp = 0;  // the page's time of the order, milliseconds
  std::int32_t retry_count = 0;
  std::optional<std::string> display_id;
  std::optional<double> total_amount;
  std::optional<std::int32_t> item_count;
  std::optional<std::string> table_no;
  std::optional<std::string> order_type;
  std::optional<std::string> created_at;
  std::optional<double> bill_subtotal;
  std::optional<double> bill_cgst;
  std::optional<double> bill_sgst;
  std::optional<double> bill_service_charge;
  std::optional<double> bill_discount;
  std::optional<double> bill_tip;
  std::optional<double> bill_round_off;
  std::optional<std::string> bill_payment_mode;
  std::optional<bool> is_finalized;
  std::optional<bool> is_check_in;
  std::optional<bool> kot_printed;
};

/// A cloud order handed in for caching: all four keys required texts.
struct CachedOrderInput {
  std::string id;
  std::string data;  // the cloud order as JSON text
  std::string status;
  std::string created_at;
};

/// A row of `cached_online_orders` as answered to the page.
struct CachedOrder {
  std::string id;
  std::string data;
  std::string status;
  std::string created_at;
};

/// Keyed form (other keys ignored) or the 22-element array form.
ReadError read_value(const Json& v, OfflineOrder& out);
/// Keyed form or the four-element array form.
ReadError read_value(const Json& v, CachedOrderInput& out);
/// All 22 keys in column order, none as null.
void to_json(OJson& j, const OfflineOrder& o);
/// The same object as compact JSON text, appended to `out`.
void write_json(std::string& out, const OfflineOrder& o);
/// Keys id, data, status, created_at.
void to_json(OJson& j, const CachedOrder& o);

/// Opens `orders_offline.db` in the application data directory (created,
/// mode 0700, when missing), creates and migrates its tables and puts the
/// connection into the slot. Writes "Initializing orders database at: …"
/// and "Orders database initialized successfully" to standard output. On
/// failure the slot is left as it was and the text names the failed step.
Result<void> orders_db_init(const AppHandle& app);

/// Inserts the order, replacing the whole row of the same temp_id.
Result<void> orders_db_save_order(const OfflineOrder& order);
/// Every offline order, highest timestamp first. A row that does not read
/// fails the whole listing.
Result<std::vector<OfflineOrder>> orders_db_list_orders();
/// Deletes the order of that temp id; an unknown id is no error.
Result<void> orders_db_delete_order(const std::string& temp_id);
/// Inserts or replaces each cached order in list order, each on its own.
Result<void> orders_db_save_cached_orders(const std::vector<CachedOrderInput>& orders);
/// Every cached order, greatest created_at text first.
Result<std::vector<CachedOrder>> orders_db_list_cached_orders();
/// Stores the text under the key with the current Unix seconds.
Result<void> orders_db_save_customer_cache(const std::string& key, const std::string& data);
/// The text stored under the key, or none.
Result<std::optional<std::string>> orders_db_get_customer_cache(const std::string& key);
/// Empties offline_orders, cached_online_orders and customer_cache, in
/// that order; the tables stay.
Result<void> orders_db_clear_all();

/// Empties the slot and closes its connection. Only tests call it, so that
/// each starts from a process without an orders connection.
void orders_db_reset();

}  // namespace qm::stores
