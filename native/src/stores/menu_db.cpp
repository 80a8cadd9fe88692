/*
 * Keeps an offline copy of the menu, a queue of local changes and the time of the last sync in one
 * SQLite file. `menu_db_init` opens the file, creates the schema and places the connection in a
 * process-wide slot; the other store operations borrow it from there, so init has to come first.
 * The commands at the end turn store results into answers or prefixed errors. Saving or deleting a
 * single item also queues a change for the cloud, while a bulk save does not. Deleting an item
 * only flags its row, and lists skip flagged rows.
 */
#include "stores/menu_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <cstdio>
#include <string_view>
#include <utility>

#include "stores/connection.h"
#include "stores/rfc3339.h"

namespace qm::stores {
namespace {

// Given both to the path lookup and to the open in `menu_db_init`, so the two steps share one file
// name and one set of error prefixes.
constexpr StoreFile kFile{
    "menu_offline.db", "Failed to create app data directory: ", "Failed to open menu database: "};
constexpr const char* kNoRows = "Query returned no rows";

// --- schema --------------------------------------------------------------------

constexpr SqlStep kSchema[] = {
    {"CREATE TABLE IF NOT EXISTS menu_items (\n"
     "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
     "    server_id INTEGER UNIQUE,\n"
     "    menu_id INTEGER,\n"
     "    s_no INTEGER,\n"
     "    dish_name TEXT NOT NULL,\n"
     "    category TEXT NOT NULL,\n"
     "    description TEXT,\n"
     "    price REAL NOT NULL,\n"
     "    dish_image TEXT,\n"
     "    availability_status TEXT NOT NULL DEFAULT 'AVAILABLE',\n"
     "    highlight_status TEXT,\n"
     "    is_combo INTEGER NOT NULL DEFAULT 0,\n"
     "    is_mrp INTEGER NOT NULL DEFAULT 0,\n"
     "    food_type TEXT NOT NULL DEFAULT 'veg',\n"
     "    created_at TEXT,\n"
     "    updated_at TEXT,\n"
     "    deleted INTEGER NOT NULL DEFAULT 0,\n"
     "    synced INTEGER NOT NULL DEFAULT 0\n"
     ")",
     "Failed to create menu_items table: "},
    {"CREATE TABLE IF NOT EXISTS pending_changes (\n"
     "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
     "    item_id INTEGER,\n"
     "    server_id INTEGER,\n"
     "    operation TEXT NOT NULL,\n"
     "    data TEXT NOT NULL,\n"
     "    created_at TEXT NOT NULL,\n"
     "    retry_count INTEGER NOT NULL DEFAULT 0,\n"
     "    FOREIGN KEY (item_id) REFERENCES menu_items(id) ON DELETE CASCADE\n"
     ")",
     "Failed to create pending_changes table: "},
    {"CREATE TABLE IF NOT EXISTS sync_metadata (\n"
     "    key TEXT PRIMARY KEY,\n"
     "    value TEXT NOT NULL,\n"
     "    updated_at TEXT NOT NULL\n"
     ")",
     "Failed to create sync_metadata table: "},
    {"CREATE INDEX IF NOT EXISTS idx_menu_items_server_id ON menu_items(server_id)",
     "Failed to create index idx_menu_items_server_id: "},
    {"CREATE INDEX IF NOT EXISTS idx_menu_items_synced ON menu_items(synced)",
     "Failed to create index idx_menu_items_synced: "},
    {"CREATE INDEX IF NOT EXISTS idx_pending_changes_item_id ON pending_changes(item_id)",
     "Failed to create index idx_pending_changes_item_id: "},
};

// The 18 columns of `menu_items` in record order, for SELECT.
constexpr const char* kSelectItems =
    "SELECT id, server_id, menu_id, s_no, dish_name, category, description, price, "
    "dish_image, availability_status, highlight_status, is_combo, is_mrp, food_type, "
    "created_at, updated_at, deleted, synced FROM menu_items "
    "WHERE deleted = 0 ORDER BY id DESC";

// `id` is left out so that SQLite assigns it. `server_id` is UNIQUE, so inserting one that is
// already stored fails; NULLs do not clash, and many items can wait without a server id.
constexpr const char* kInsertItem =
    "INSERT INTO menu_items (server_id, menu_id, s_no, dish_name, category, description, "
    "price, dish_image, availability_status, highlight_status, is_combo, is_mrp, food_type, "
    "created_at, updated_at, deleted, synced) VALUES (:server_id, :menu_id, :s_no, "
    ":dish_name, :category, :description, :price, :dish_image, :availability_status, "
    ":highlight_status, :is_combo, :is_mrp, :food_type, :created_at, :updated_at, :deleted, "
    ":synced)";

// Has no `:created_at`, which is why that parameter is kept out of `ItemParams` and bound
// separately by the two inserting statements.
constexpr const char* kUpdateItem =
    "UPDATE menu_items SET server_id = :server_id, menu_id = :menu_id, s_no = :s_no, "
    "dish_name = :dish_name, category = :category, description = :description, "
    "price = :price, dish_image = :dish_image, availability_status = :availability_status, "
    "highlight_status = :highlight_status, is_combo = :is_combo, is_mrp = :is_mrp, "
    "food_type = :food_type, updated_at = :updated_at, deleted = :deleted, synced = :synced "
    "WHERE id = :id";

// Items from the cloud are stored as synced whatever they say.
constexpr const char* kReplaceItem =
    "INSERT OR REPLACE INTO menu_items (server_id, menu_id, s_no, dish_name, category, "
    "description, price, dish_image, availability_status, highlight_status, is_combo, "
    "is_mrp, food_type, created_at, updated_at, deleted, synced) VALUES (:server_id, "
    ":menu_id, :s_no, :dish_name, :category, :description, :price, :dish_image, "
    ":availability_status, :highlight_status, :is_combo, :is_mrp, :food_type, :created_at, "
    ":updated_at, :deleted, 1)";

// --- the slot ------------------------------------------------------------------

// DB_CONNECTION: made on first use; the connection is closed when the slot is
// refilled or the process ends.
ConnectionSlot& slot() {
  // C++ initialises a local static once even when threads race to it, so all callers share the
  // same slot.
  static ConnectionSlot s(kNoRows);
  return s;
}

// --- rows ------------------------------------------------------------------------

// Positions of an item's parameters `:server_id` to `:deleted` (all but
// `:created_at`) in one prepared statement, looked up once by name: a bulk
// save binds thousands of items to the same statement.
struct ItemParams {
  // A name the statement lacks gives index 0, which SQLite rejects at bind time because positions
  // start at 1. Every statement used with this type must therefore contain all 15 names.
  explicit ItemParams(const SQLite::Statement& st)
      : server_id(st.getIndex(":server_id")),
        menu_id(st.getIndex(":menu_id")),
        s_no(st.getIndex(":s_no")),
        dish_name(st.getIndex(":dish_name")),
        category(st.getIndex(":category")),
        description(st.getIndex(":description")),
        price(st.getIndex(":price")),
        dish_image(st.getIndex(":dish_image")),
        availability_status(st.getIndex(":availability_status")),
        highlight_status(st.getIndex(":highlight_status")),
        is_combo(st.getIndex(":is_combo")),
        is_mrp(st.getIndex(":is_mrp")),
        food_type(st.getIndex(":food_type")),
        updated_at(st.getIndex(":updated_at")),
        deleted(st.getIndex(":deleted")) {}

  // The positions hold only for the statement they were looked up in: `:updated_at` is number 15
  // in kInsertItem but 14 in kUpdateItem, which has no `:created_at` before it.
  int server_id, menu_id, s_no, dish_name, category, description, price, dish_image,
      availability_status, highlight_status, is_combo, is_mrp, food_type, updated_at, deleted;
};

// Binds the item's columns from `server_id` to `deleted` but `created_at`;
// the statement must not outlive the item (texts are bound without a copy).
void bind_item(SQLite::Statement& st, const ItemParams& p, const MenuItem& item) {
  // All 15 are bound on every call. SQLite keeps bindings across a reset, so a column skipped here
  // would carry the previous item's value into the next row of a bulk save.
  bind_value(st, p.server_id, item.server_id);
  bind_value(st, p.menu_id, item.menu_id);
  bind_value(st, p.s_no, item.s_no);
  bind_value(st, p.dish_name, item.dish_name);
  bind_value(st, p.category, item.category);
  bind_value(st, p.description, item.description);
  bind_value(st, p.price, item.price);
  bind_value(st, p.dish_image, item.dish_image);
  bind_value(st, p.availability_status, item.availability_status);
  bind_value(st, p.highlight_status, item.highlight_status);
  bind_value(st, p.is_combo, item.is_combo);
  bind_value(st, p.is_mrp, item.is_mrp);
  bind_value(st, p.food_type, item.food_type);
  bind_value(st, p.updated_at, item.updated_at);
  bind_value(st, p.deleted, item.deleted);
}

// A row of kSelectItems. Flags the store writes as 0 or 1 are read as
// SQLite's truth: any integer but 0 is true.
MenuItem read_item(const Rows& s) {
  // Columns are read by position, 0 to 17, in the order kSelectItems lists them. A column added in
  // the middle of that list shifts every index after it.
  MenuItem item;
  item.id = column_i64(s, 0);
  item.server_id = column_opt_i64(s, 1);
  item.menu_id = column_opt_i64(s, 2);
  item.s_no = column_opt_i64(s, 3);
  item.dish_name = column_text(s, 4);
  item.category = column_text(s, 5);
  item.description = column_opt_text(s, 6);
  item.price = column_f64(s, 7);
  item.dish_image = column_opt_text(s, 8);
  item.availability_status = column_text(s, 9);
  item.highlight_status = column_opt_text(s, 10);
  item.is_combo = column_i64(s, 11) != 0;
  item.is_mrp = column_i64(s, 12) != 0;
  item.food_type = column_text(s, 13);
  item.created_at = column_opt_text(s, 14);
  item.updated_at = column_opt_text(s, 15);
  item.deleted = column_i64(s, 16) != 0;
  item.synced = column_i64(s, 17) != 0;
  return item;
}

// "Initializing database at:" shows the path quoted, backslashes doubled.
std::string quoted_path(const std::filesystem::path& p) {
  // For display only, not for opening the file. The path C:\data\menu.db is shown as
  // "C:\\data\\menu.db"; a quote inside the path is left as it is.
  std::string out = "\"";
  for (char c : p.string()) {
    if (c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Compact JSON text of an answer record; none when it cannot be written.
Result<std::string> compact_text(const OJson& j) {
  try {
    // The JSON library throws when a string is not valid UTF-8, which an item's texts could
    // contain. The exception becomes an ordinary error result here.
    return j.dump();
  } catch (const OJson::exception& e) {
    return Error{e.what()};
  }
}

}  // namespace

// --- store operations --------------------------------------------------------

Result<void> menu_db_init(const AppHandle& app) {
  auto path = store_path(app, kFile);
  if (!path.ok()) return Error{path.error()};
  fmt::print("Initializing database at: {}\n", quoted_path(path.value()));
  // Flushed so that the line appears at once even when stdout is a buffered pipe, and before any
  // failure in the steps below.
  std::fflush(stdout);

  // Opened and prepared without the lock: no other operation can see this
  // connection until it is put in the slot.
  auto db = open_store_file(path.value(), kFile);
  // Returning from here or from the schema step leaves the slot as it was, so a failed second init
  // does not take away a working connection.
  if (!db.ok()) return Error{db.error()};
  if (auto made = exec_steps(db.value(), kSchema); !made.ok()) return made;
  // Ownership moves into the slot, and `db` must not be used afterwards. This comes last so that
  // other operations meet only a connection whose tables exist.
  if (auto filled = slot().fill(std::move(db).value()); !filled.ok()) return filled;
  fmt::print("Database initialized successfully\n");
  std::fflush(stdout);
  return {};
}

void menu_db_reset_for_tests() { slot().empty(); }

// Soft-deleted rows are left out, and the highest local id comes first.
Result<std::vector<MenuItem>> menu_db_list_items() {
  return slot().with_connection(
      [](SQLite::Database& db) { return read_rows(db, kSelectItems, read_item); });
}

Result<std::int64_t> menu_db_save_item(const MenuItem& item) {
  return slot().with_connection([&](SQLite::Database& db) -> std::int64_t {
    // Only the presence of an id chooses between update and insert; whether such a row exists is
    // not looked up.
    if (item.id) {
      // `created_at` keeps its stored value; a missing row changes nothing.
      SQLite::Statement st(db, kUpdateItem);
      bind_item(st, ItemParams(st), item);
      bind_value(st, ":synced", item.synced);
      st.bind(":id", *item.id);
      st.exec();
      // The id is returned even when the update matched no row, so success does not prove that the
      // item is stored.
      return *item.id;
    }
    SQLite::Statement st(db, kInsertItem);
    bind_item(st, ItemParams(st), item);
    bind_value(st, ":created_at", item.created_at);
    bind_value(st, ":synced", item.synced);
    st.exec();
    // Read while the connection is still borrowed, because an insert made by another caller in
    // between would replace this value with its own id.
    return db.getLastInsertRowid();
  });
}

// The row stays, flagged as deleted and unsynced, so that the queued DELETE still has an item to
// refer to. An unknown id changes nothing and is not an error.
Result<void> menu_db_soft_delete(std::int64_t id) {
  return slot().with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "UPDATE menu_items SET deleted = 1, synced = 0, updated_at = :now "
                         "WHERE id = :id");
    // `bind` copies the text, which a temporary needs. `bind_value` binds without a copy and would
    // be left pointing at a destroyed string.
    st.bind(":now", now_rfc3339_utc());
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> menu_db_bulk_save(const std::vector<MenuItem>& items) {
  return slot().with_connection([&](SQLite::Database& db) {
    // Rolled back by the destructor unless commit() succeeds, so a failing
    // item or a failing COMMIT leaves nothing of this call behind.
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::DEFERRED);
    // A row with the same `server_id` is removed and inserted again under a new local id: server
    // id 7 stored as id 3 may come back as id 12. Where foreign keys are enforced, queued changes
    // that point at id 3 go with the old row. The item's own `id` is not used, and items without a
    // `server_id` are added as new rows each time.
    SQLite::Statement st(db, kReplaceItem);
    const ItemParams params(st);
    // Looked up once outside the loop, like the rest, since the position stays fixed for the life
    // of the statement.
    const int created_at = st.getIndex(":created_at");
    for (const MenuItem& item : items) {
      bind_item(st, params, item);
      bind_value(st, created_at, item.created_at);
      st.exec();
      // SQLite refuses new bindings on a statement that has been run and not reset, so without
      // this the second item would fail.
      st.reset();
    }
    // An empty list reaches this point too and commits a transaction with no changes.
    tx.commit();
  });
}

// `server_id` is overwritten even when none is given, which sets it to NULL. A value that another
// row already holds breaks the UNIQUE rule and fails the call.
Result<void> menu_db_mark_synced(std::int64_t id, std::optional<std::int64_t> server_id) {
  return slot().with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "UPDATE menu_items SET synced = 1, server_id = :server_id "
                         "WHERE id = :id");
    bind_value(st, ":server_id", server_id);
    st.bind(":id", id);
    st.exec();
  });
}

// The operation and data texts are stored as they come, with no check of their content. The answer
// is the new change's own id, the one later needed to remove it or count a retry.
Result<std::int64_t> menu_db_add_pending_change(std::optional<std::int64_t> item_id,
                                                std::optional<std::int64_t> server_id,
                                                const std::string& operation,
                                                const std::string& data) {
  return slot().with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "INSERT INTO pending_changes (item_id, server_id, operation, data, "
                         "created_at, retry_count) VALUES (:item_id, :server_id, :operation, "
                         ":data, :created_at, 0)");
    bind_value(st, ":item_id", item_id);
    bind_value(st, ":server_id", server_id);
    bind_value(st, ":operation", operation);
    bind_value(st, ":data", data);
    st.bind(":created_at", now_rfc3339_utc());
    st.exec();
    return db.getLastInsertRowid();
  });
}

// Oldest first, by comparing the `created_at` texts; rows with equal stamps have no fixed order
// between them.
Result<std::vector<MenuPendingChange>> menu_db_pending_changes() {
  return slot().with_connection([](SQLite::Database& db) {
    return read_rows(db,
                     "SELECT id, item_id, server_id, operation, data, created_at, "
                     "retry_count FROM pending_changes ORDER BY created_at ASC",
                     [](const Rows& r) {
                       // The values fill the struct by position, so the SELECT list and the member
                       // order of `MenuPendingChange` have to change together.
                       return MenuPendingChange{column_i64(r, 0),     column_opt_i64(r, 1),
                                                column_opt_i64(r, 2), column_text(r, 3),
                                                column_text(r, 4),    column_text(r, 5),
                                                column_i32(r, 6)};
                     });
  });
}

Result<void> menu_db_remove_change(std::int64_t id) {
  return slot().with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db, "DELETE FROM pending_changes WHERE id = :id");
    st.bind(":id", id);
    st.exec();
  });
}

// The addition happens inside the UPDATE, so no count is read first and no increment can be lost
// between a read and a write.
Result<void> menu_db_increment_retry(std::int64_t id) {
  return slot().with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "UPDATE pending_changes SET retry_count = retry_count + 1 WHERE id = :id");
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> menu_db_set_last_sync() {
  return slot().with_connection([](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "INSERT OR REPLACE INTO sync_metadata (key, value, updated_at) "
                         "VALUES ('last_sync', :now, :now)");
    // `:now` appears twice in the SQL but is a single parameter, so one bind gives `value` and
    // `updated_at` the same text. As `key` is the primary key, the replace keeps just one
    // last_sync row.
    st.bind(":now", now_rfc3339_utc());
    st.exec();
  });
}

Result<MenuSyncStatus> menu_db_sync_status() {
  return slot().with_connection([](SQLite::Database& db) {
    Rows count(db, "SELECT COUNT(*) FROM pending_changes");
    // COUNT(*) yields exactly one row even for an empty table, so the result needs no check.
    count.next();
    MenuSyncStatus status;
    status.pending_changes = column_i32(count, 0);
    // An unreadable or missing `last_sync` is reported as never synced.
    try {
      // Only this lookup sits inside the try. A failure of the count above still fails the whole
      // status, since there is no sensible number to report in its place.
      Rows last(db, "SELECT value FROM sync_metadata WHERE key = 'last_sync'");
      if (last.next()) status.last_sync = column_text(last, 0);
    } catch (const std::exception&) {
      status.last_sync.reset();
    }
    return status;
  });
}

Result<void> menu_db_clear() {
  return slot().with_connection([](SQLite::Database& db) {
    // Failures of the pragma and of the counter resets are ignored: the
    // clear's outcome is the three deletions.
    try {
      // With enforcement on, deleting the items also deletes the changes that refer to them; the
      // second DELETE then takes the rest, such as changes whose `item_id` is NULL.
      db.exec("PRAGMA foreign_keys = ON");
    } catch (const SQLite::Exception&) {
    }
    db.exec("DELETE FROM menu_items");
    db.exec("DELETE FROM pending_changes");
    db.exec("DELETE FROM sync_metadata");
    // The next item and the next change start again at id 1, unlike in the customer store, where
    // ids keep counting after a clear. Ids the page remembers from before a clear may therefore
    // name different rows afterwards.
    for (const char* reset : {"DELETE FROM sqlite_sequence WHERE name='menu_items'",
                              "DELETE FROM sqlite_sequence WHERE name='pending_changes'"}) {
      // Each reset has its own try, so a failure of the first does not skip the second.
      try {
        db.exec(reset);
      } catch (const SQLite::Exception&) {
      }
    }
  });
}

// --- commands ------------------------------------------------------------------

Result<std::string> init_menu_database(const AppHandle& app) {
  return done(menu_db_init(app), "Database initialized successfully",
              "Failed to initialize database: ");
}

Result<std::vector<MenuItem>> get_local_menu_items() {
  return prefixed("Failed to get menu items: ", menu_db_list_items());
}

// Saving the row and queueing the change are two separate borrows of the connection, not one
// transaction. If the second step fails, the caller gets an error although the row is already
// stored.
Result<MenuItem> save_menu_item(const MenuItem& item) {
  auto local_id = menu_db_save_item(item);
  if (!local_id.ok()) return Error{"Failed to save menu item: " + local_id.error()};

  // The answer says "not yet in the cloud" even where the row keeps the
  // item's own flag, and the change is queued whatever the flags say.
  MenuItem saved = item;
  // Set before the item is turned into text, so that the queued JSON carries the local id even for
  // a new item: one stored as row 12 is queued with id 12.
  saved.id = local_id.value();
  saved.synced = false;
  auto text = compact_text(OJson(saved));
  if (!text.ok()) return Error{"Failed to serialize item: " + text.error()};

  // The test uses `item.id`, not `saved.id`, which is always set by now. An item that came without
  // an id is queued as CREATE, one that came with id 5 as UPDATE.
  auto queued = menu_db_add_pending_change(local_id.value(), item.server_id,
                                           item.id ? "UPDATE" : "CREATE", text.value());
  if (!queued.ok()) return Error{"Failed to add pending change: " + queued.error()};
  return saved;
}

// Queues nothing: these items are stored as already synced and have no change to send back.
Result<std::string> bulk_save_menu_items(const std::vector<MenuItem>& items) {
  return done(menu_db_bulk_save(items), "Menu items saved successfully",
              "Failed to save menu items: ");
}

// The flag is set before the change is queued. If queueing fails, the item is already hidden from
// lists although an error is returned.
Result<std::string> delete_local_menu_item(std::int64_t id, std::optional<std::int64_t> server_id) {
  auto deleted = menu_db_soft_delete(id);
  if (!deleted.ok()) return Error{"Failed to delete menu item: " + deleted.error()};
  OJson data = OJson::object();
  data["id"] = id;
  // The key is written even without a server id, giving {"id":5,"server_id":null}, so a reader can
  // tell an item that never reached the cloud.
  data["server_id"] = server_id ? OJson(*server_id) : OJson(nullptr);
  // Holds only integers or null, so dump() cannot meet invalid text and needs no `compact_text`
  // around it.
  auto queued = menu_db_add_pending_change(id, server_id, "DELETE", data.dump());
  if (!queued.ok()) return Error{"Failed to add pending change: " + queued.error()};
  return std::string("Item deleted locally");
}

// Touches only the item's row. Its queued change stays until `remove_synced_change` is called with
// the change's id, which is not the item's id.
Result<std::string> mark_menu_item_synced(std::int64_t id, std::optional<std::int64_t> server_id) {
  return done(menu_db_mark_synced(id, server_id), "Item marked as synced",
              "Failed to mark item as synced: ");
}

// Saving and deleting a single item already queue their own change, so calling this for the same
// edit adds a second entry.
Result<std::int64_t> add_pending_sync_change(std::optional<std::int64_t> item_id,
                                             std::optional<std::int64_t> server_id,
                                             const std::string& operation,
                                             const std::string& data) {
  return prefixed("Failed to add pending change: ",
                  menu_db_add_pending_change(item_id, server_id, operation, data));
}

Result<std::vector<MenuPendingChange>> get_pending_sync_changes() {
  return prefixed("Failed to get pending changes: ", menu_db_pending_changes());
}

Result<std::string> remove_synced_change(std::int64_t id) {
  return done(menu_db_remove_change(id), "Pending change removed",
              "Failed to remove pending change: ");
}

Result<std::string> increment_change_retry_count(std::int64_t id) {
  return done(menu_db_increment_retry(id), "Retry count incremented",
              "Failed to increment retry count: ");
}

Result<std::string> update_sync_timestamp() {
  return done(menu_db_set_last_sync(), "Sync timestamp updated",
              "Failed to update sync timestamp: ");
}

Result<MenuSyncStatus> get_menu_sync_status() {
  return prefixed("Failed to get sync status: ", menu_db_sync_status());
}

// The tables and the slot's connection remain, so the store can be used again without another
// init.
Result<std::string> clear_menu_database() {
  return done(menu_db_clear(), "Menu database cleared successfully",
              "Failed to clear menu database: ");
}

}  // namespace qm::stores
