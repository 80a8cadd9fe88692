#include "bridge/setup.h"

#include <cstdio>

#include <fmt/format.h>

#include "stores/customer_db.h"
#include "stores/menu_db.h"
#include "stores/orders_db.h"
#include "stores/table_layout_db.h"

namespace qm {

void setup_databases(const AppHandle& app) {
  // Stores are opened here in the order menu, customer, table layout,
  // orders, each writing its own failure line.
  if (auto r = stores::menu_db_init(app); !r.ok()) {
    fmt::print(stderr, "Failed to initialize menu database: {}\n", r.error());
  }
  if (auto db = stores::open_customer_db(app); !db.ok()) {
    fmt::print(stderr, "Failed to create customer database connection: {}\n", db.error());
  } else if (auto r = stores::create_customer_schema(db.value()); !r.ok()) {
    fmt::print(stderr, "Failed to initialize customer database: {}\n", r.error());
  }  // the customer connection closes here: its commands open their own
  if (auto r = stores::create_layout_schema(app); !r.ok()) {
    fmt::print(stderr, "Failed to initialize table layout database: {}\n", r.error());
  }
  if (auto r = stores::orders_db_init(app); !r.ok()) {
    fmt::print(stderr, "Failed to initialize orders database: {}\n", r.error());
  }
}

}  // namespace qm
