// The command table: every command the page can call, one row each, with
// its arguments read in the order given here. Adding a command adds a row
// and nothing else.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bridge/command.h"
#include "desktop/open_saved_file.h"
#include "desktop/show_in_folder.h"
#include "http/download.h"
#include "http/fetch_image.h"
#include "http/proxy_request.h"
#include "platform/uri_launch.h"
#include "printing/ble_pool.h"
#include "printing/discover_bluetooth.h"
#include "printing/discover_network.h"
#include "printing/discover_usb.h"
#include "printing/image_raster.h"
#include "printing/kot_layout.h"
#include "printing/printer_check.h"
#include "printing/receipt_layout.h"
#include "printing/text_print.h"
#include "printing/token_slip.h"
#include "stores/customer_db.h"
#include "stores/menu_db.h"
#include "stores/orders_db.h"
#include "stores/table_layout_db.h"

namespace qm {
namespace {

// Each row gives name, place to run and adapter in the order of CommandSpec's members. The
// adapters are lambdas without captures, which lets them convert to the plain function pointers
// Handler and ListHandler; whatever they need from the dispatcher has to come through Args. A list
// command puts nullptr in the handler slot and its adapter in the fourth, and the dispatcher
// chooses its path by testing that fourth slot.
constexpr CommandSpec kCommands[] = {
    // --- Host and HTTP bridge ---------------------------------------------
    {"show_in_folder", Run::dispatch,
     [](const Args& a) {
       // Arguments are read into locals, one statement each, because C++ does not fix the order in
       // which a call's arguments are evaluated. The first read that fails decides the error text,
       // so the order of these statements is visible to the page. With an empty argument object
       // this row fails on `path` and show_in_folder is never called.
       auto path = a.get<std::string>("path");
       return answer(show_in_folder(path));
     }},
    {"open_saved_file", Run::dispatch,
     [](const Args& a) {
       const AppHandle& app = a.app();
       auto path = a.get<std::string>("path");
       return answer(open_saved_file(app, path, launch_default_for_uri));
     }},
    {"proxy_request", Run::task,
     [](const Args& a) {
       (void)a.state();  // managed state the command receives but does not use
       // Filled field by field so that the reads keep the order url, method, body, bodyBytes,
       // headers. The quoted keys are the names the page sends and do not depend on the C++ names:
       // the body_bytes field can be renamed on this side alone, the `bodyBytes` key cannot.
       http::ProxyRequest request;
       request.url = a.get<std::string>("url");
       request.method = a.get<std::string>("method");
       request.body = a.optional<std::string>("body");
       request.body_bytes = a.optional<std::vector<std::uint8_t>>("bodyBytes");
       // A std::map keeps its entries sorted by key, so the headers are walked in that order and
       // not in the one the page wrote. Its comparison is case-sensitive: `Accept` and `accept`
       // stay two entries.
       request.headers = a.optional<std::map<std::string, std::string>>("headers");
       return answer(http::proxy_request(request));
     }},
    {"fetch_image_as_base64", Run::task,
     [](const Args& a) {
       auto image_url = a.get<std::string>("imageUrl");
       return answer(http::fetch_image_as_base64(image_url));
     }},
    {"download_file_to_downloads", Run::task,
     [](const Args& a) {
       const AppHandle& app = a.app();
       auto url = a.get<std::string>("url");
       auto filename = a.get<std::string>("filename");
       return answer(http::download_file_to_downloads(app, url, filename));
     }},
    // --- Printers and printing --------------------------------------------
    {"discover_bluetooth_printers", Run::task,
     [](const Args&) { return answer(discover_bluetooth_printers()); }},
    {"discover_usb_printers", Run::task,
     [](const Args&) { return answer(discover_usb_printers()); }},
    {"get_system_printers", Run::task,
     [](const Args&) { return answer(Result<std::vector<PrinterDevice>>(get_system_printers())); }},
    {"discover_network_printers", Run::task,
     [](const Args&) { return answer(discover_network_printers()); }},
    {"connect_printer", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       return answer(connect_printer(printer));
     }},
    {"test_printer", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       return answer(test_printer(printer));
     }},
    {"reconnect_bluetooth_printer", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       return answer(reconnect_bluetooth_printer(printer));
     }},
    {"check_bluetooth_printer_status", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       return answer(check_bluetooth_printer_status(printer));
     }},
    {"disconnect_bluetooth_printer", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       return answer(disconnect_bluetooth_printer(printer));
     }},
    {"print_kot", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       auto data = a.get<PrintKOTData>("data");
       return answer(print_kot(printer, data));
     }},
    {"print_token_slip", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       auto data = a.get<PrintTokenSlipData>("data");
       return answer(print_token_slip(printer, data));
     }},
    {"print_receipt_text", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       auto text = a.get<std::string>("text");
       // Read through optional here and in print_image, while process_image_for_printer reads the
       // same key with get and so requires it.
       auto paper_size = a.optional<std::string>("paperSize");
       return answer(print_receipt_text(printer, text, paper_size));
     }},
    {"print_text", Run::task,
     [](const Args& a) {
       // The printer arrives as three separate strings instead of one PrinterDevice object. All
       // four values passed to print_text are std::string, so a swapped pair would still compile;
       // keep the call in step with its parameter order.
       auto printer_name = a.get<std::string>("printerName");
       auto printer_address = a.get<std::string>("printerAddress");
       auto printer_type = a.get<std::string>("printerType");
       auto text = a.get<std::string>("text");
       return answer(print_text(printer_name, printer_address, printer_type, text));
     }},
    {"print_receipt_with_logo", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       auto data = a.get<PrintReceiptData>("data");
       return answer(print_receipt_with_logo(printer, data));
     }},
    {"print_image", Run::task,
     [](const Args& a) {
       auto printer = a.get<PrinterDevice>("printer");
       auto base64_image = a.get<std::string>("base64Image");
       auto paper_size = a.optional<std::string>("paperSize");
       return answer(print_image(printer, base64_image, paper_size));
     }},
    {"process_image_for_printer", Run::dispatch,
     [](const Args& a) {
       // As a dispatch row, this one does its image work inside the dispatch call, and the calling
       // thread waits for it. print_image, which also takes a base64 image, runs on the pool.
       auto base64_image = a.get<std::string>("base64Image");
       auto paper_size = a.get<std::string>("paperSize");
       return answer(process_image_for_printer(base64_image, paper_size));
     }},
    // --- Menu store --------------------------------------------------------
    {"init_menu_database", Run::task,
     [](const Args& a) { return answer(stores::init_menu_database(a.app())); }},
    {"clear_menu_database", Run::task,
     [](const Args&) { return answer(stores::clear_menu_database()); }},
    {"save_menu_item", Run::task,
     [](const Args& a) {
       auto item = a.get<stores::MenuItem>("item");
       return answer(stores::save_menu_item(item));
     }},
    {"bulk_save_menu_items", Run::task,
     [](const Args& a) {
       // The vector is converted in full before the store is called. If one element throws during
       // conversion, say the third of five, the call ends with an error and none of the five is
       // saved.
       auto items = a.get<std::vector<stores::MenuItem>>("items");
       return answer(stores::bulk_save_menu_items(items));
     }},
    {"get_local_menu_items", Run::task, nullptr,
     [](const Args&) { return list_answer(stores::get_local_menu_items()); }},
    {"delete_local_menu_item", Run::task,
     [](const Args& a) {
       auto id = a.get<std::int64_t>("id");
       auto server_id = a.optional<std::int64_t>("serverId");
       return answer(stores::delete_local_menu_item(id, server_id));
     }},
    {"mark_menu_item_synced", Run::task,
     [](const Args& a) {
       auto id = a.get<std::int64_t>("id");
       auto server_id = a.optional<std::int64_t>("serverId");
       return answer(stores::mark_menu_item_synced(id, server_id));
     }},
    {"add_pending_sync_change", Run::task,
     [](const Args& a) {
       // Unlike the delete and mark rows above, this one reads both ids through optional. The two
       // ids share a type, as do operation and data, so the compiler will not notice if either
       // pair is swapped in the call below.
       auto item_id = a.optional<std::int64_t>("itemId");
       auto server_id = a.optional<std::int64_t>("serverId");
       auto operation = a.get<std::string>("operation");
       auto data = a.get<std::string>("data");
       return answer(stores::add_pending_sync_change(item_id, server_id, operation, data));
     }},
    {"get_pending_sync_changes", Run::task,
     [](const Args&) { return answer(stores::get_pending_sync_changes()); }},
    {"remove_synced_change", Run::task,
     [](const Args& a) {
       auto id = a.get<std::int64_t>("id");
       return answer(stores::remove_synced_change(id));
     }},
    {"increment_change_retry_count", Run::task,
     [](const Args& a) {
       auto id = a.get<std::int64_t>("id");
       return answer(stores::increment_change_retry_count(id));
     }},
    {"get_menu_sync_status", Run::task,
     [](const Args&) { return answer(stores::get_menu_sync_status()); }},
    {"update_sync_timestamp", Run::task,
     [](const Args&) { return answer(stores::update_sync_timestamp()); }},
    // --- Customer store ----------------------------------------------------
    {"init_customer_database", Run::task,
     [](const Args& a) { return answer(stores::init_customer_database(a.app())); }},
    {"clear_customer_database", Run::task,
     [](const Args& a) { return answer(stores::clear_customer_database(a.app())); }},
    {"save_customer_details_local", Run::task,
     [](const Args& a) {
       const auto& app = a.app();
       auto details = a.get<std::string>("details");
       return answer(stores::save_customer_details_local(app, details));
     }},
    {"save_customer_preferences_local", Run::task,
     [](const Args& a) {
       const auto& app = a.app();
       auto preferences = a.get<std::string>("preferences");
       return answer(stores::save_customer_preferences_local(app, preferences));
     }},
    {"get_local_customer_details", Run::task,
     [](const Args& a) { return answer(stores::get_local_customer_details(a.app())); }},
    {"add_pending_customer_change", Run::task,
     [](const Args& a) {
       const auto& app = a.app();
       auto change_type = a.get<std::string>("changeType");
       auto data = a.get<std::string>("data");
       return answer(stores::add_pending_customer_change(app, change_type, data));
     }},
    {"get_pending_customer_changes", Run::task,
     [](const Args& a) { return answer(stores::get_pending_customer_changes(a.app())); }},
    {"remove_synced_customer_change", Run::task,
     [](const Args& a) {
       const auto& app = a.app();
       auto id = a.get<std::int64_t>("id");
       return answer(stores::remove_synced_customer_change(app, id));
     }},
    {"increment_customer_change_retry_count", Run::task,
     [](const Args& a) {
       const auto& app = a.app();
       auto id = a.get<std::int64_t>("id");
       return answer(stores::increment_customer_change_retry_count(app, id));
     }},
    {"mark_customer_synced", Run::task,
     [](const Args& a) { return answer(stores::mark_customer_synced(a.app())); }},
    {"get_customer_sync_status", Run::task,
     [](const Args& a) { return answer(stores::get_customer_sync_status(a.app())); }},
    {"update_customer_sync_timestamp", Run::task,
     [](const Args& a) { return answer(stores::update_customer_sync_timestamp(a.app())); }},
    // --- Orders store ------------------------------------------------------
    {"save_offline_order", Run::dispatch,
     [](const Args& a) {
       // The orders rows run inside the dispatch call, so calls made one after another from one
       // thread finish in that order: a delete sent after a save starts once the save has ended.
       // Task rows give no such order when the pool has more than one thread.
       auto order = a.get<stores::OfflineOrder>("order");
       return answer(stores::orders_db_save_order(order));
     }},
    {"get_offline_orders", Run::dispatch, nullptr,
     [](const Args&) { return list_answer(stores::orders_db_list_orders()); }},
    {"delete_offline_order", Run::dispatch,
     [](const Args& a) {
       auto temp_id = a.get<std::string>("tempId");
       return answer(stores::orders_db_delete_order(temp_id));
     }},
    {"clear_database", Run::dispatch,
     [](const Args&) { return answer(stores::orders_db_clear_all()); }},
    {"save_customer_cache", Run::dispatch,
     [](const Args& a) {
       auto key = a.get<std::string>("key");
       auto data = a.get<std::string>("data");
       return answer(stores::orders_db_save_customer_cache(key, data));
     }},
    {"get_customer_cache", Run::dispatch,
     [](const Args& a) -> Result<OJson> {
       // The lambda spells out its return type because its returns, an Error and an OJson, differ
       // in type and deduction would fail. Result<OJson> can be built from either.
       auto key = a.get<std::string>("key");
       auto cached = stores::orders_db_get_customer_cache(key);
       if (!cached.ok()) return Error{cached.error()};
       // A store failure has already left as an error, so two cases remain: no entry becomes null,
       // and an entry becomes a JSON value. The test asks whether there is an entry, not what it
       // holds, so one with empty content is still answered as a value.
       return cached.value() ? OJson(*cached.value()) : OJson(nullptr);
     }},
    {"save_cached_online_orders", Run::dispatch,
     [](const Args& a) {
       auto orders = a.get<std::vector<stores::CachedOrderInput>>("orders");
       return answer(stores::orders_db_save_cached_orders(orders));
     }},
    {"get_cached_online_orders", Run::dispatch,
     [](const Args&) { return answer(stores::orders_db_list_cached_orders()); }},
    // --- Table-layout store ------------------------------------------------
    {"init_table_layout_database", Run::dispatch,
     [](const Args& a) { return answer(stores::init_table_layout_database(a.app())); }},
    {"save_table_layout_local", Run::dispatch,
     [](const Args& a) {
       const auto& app = a.app();
       // Both lists are read before the store is called, so a `labels` that fails to convert
       // cannot leave new tables saved without their labels.
       auto tables = a.get<std::vector<stores::TableItem>>("tables");
       auto labels = a.get<std::vector<stores::LabelItem>>("labels");
       return answer(stores::save_table_layout_local(app, tables, labels));
     }},
    {"get_local_table_layout", Run::dispatch,
     [](const Args& a) { return answer(stores::get_local_table_layout(a.app())); }},
    {"clear_all_table_layout_data", Run::dispatch,
     [](const Args& a) { return answer(stores::clear_all_table_layout_data(a.app())); }},
    {"add_pending_table_layout_change", Run::dispatch,
     [](const Args& a) {
       const auto& app = a.app();
       auto change_type = a.get<std::string>("changeType");
       auto data = a.get<std::string>("data");
       return answer(stores::add_pending_table_layout_change(app, change_type, data));
     }},
    {"get_pending_table_layout_changes", Run::dispatch,
     [](const Args& a) { return answer(stores::get_pending_table_layout_changes(a.app())); }},
    {"remove_synced_table_layout_change", Run::dispatch,
     [](const Args& a) {
       const auto& app = a.app();
       // The key is `changeId` in this row and in the retry row below, where the matching menu and
       // customer rows read `id`. A call that sends only `id` fails here with a missing key.
       auto change_id = a.get<std::int64_t>("changeId");
       return answer(stores::remove_synced_table_layout_change(app, change_id));
     }},
    {"increment_table_layout_change_retry_count", Run::dispatch,
     [](const Args& a) {
       const auto& app = a.app();
       auto change_id = a.get<std::int64_t>("changeId");
       return answer(stores::increment_table_layout_change_retry_count(app, change_id));
     }},
    {"get_table_layout_sync_status", Run::dispatch,
     [](const Args& a) { return answer(stores::get_table_layout_sync_status(a.app())); }},
    {"update_table_layout_sync_timestamp", Run::dispatch,
     [](const Args& a) { return answer(stores::update_table_layout_sync_timestamp(a.app())); }},
};

}  // namespace

// The array converts to a span that carries its length. It has static storage, so the span and
// pointers to its rows stay valid until the program ends.
std::span<const CommandSpec> command_table() { return kCommands; }

// Walks the table from the top and returns the first match, so a second row with the same name
// could never be reached; duplicate_command_name finds such rows. A name that matches nothing is
// compared with every row.
const CommandSpec* find_command(std::string_view name) {
  for (const auto& c : kCommands) {
    // string_view equality includes the length, so `show_in` does not match `show_in_folder`, and
    // one trailing space is enough to miss. The loop variable must stay a reference: the address
    // returned is then that of the table's row, where a copy's would dangle.
    if (c.name == name) return &c;
  }
  return nullptr;
}

// Compares each pair of rows at most once and stops at the first equal pair. An empty answer can
// mean no duplicates because no row has an empty name.
std::string_view duplicate_command_name() {
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    // Starts past i, since a row compared with itself would match. For names a, b, c, b, i = 0
    // finds nothing, then i = 1 meets j = 3 and b is returned. On the last i the inner loop does
    // not run.
    for (std::size_t j = i + 1; j < std::size(kCommands); ++j) {
      if (kCommands[i].name == kCommands[j].name) return kCommands[i].name;
    }
  }
  return {};
}

}  // namespace qm
