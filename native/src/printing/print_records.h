// The print records: what the page sends as `data` to print_kot,
// print_receipt_with_logo and print_token_slip, with their line and modifier
// records. They travel one way only: the host reads them and never writes
// them back.
//
// Reading follows json_read.h: the keyed form (an object, keys visited in
// ascending byte order, unknown keys skipped, wrong values reported before
// missing fields) or the positional form (an array in the declaration order
// below). Members are declared in that order. std::optional members may be
// left out or null; no member has a default. Texts are held exactly as sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/json_read.h"

namespace qm {

/// A modifier of a KOT line or of a receipt line.
struct ModifierItem {
  std::string name;
  std::string price_type;  // the page sends "override" or "addon"; any text reads
  double price = 0.0;
  std::int32_t quantity = 0;
};

struct KOTItem {
  std::string name;
  std::int32_t quantity = 0;
  std::optional<std::string> notes;
  std::optional<std::vector<ModifierItem>> modifiers;
};

struct PrintKOTData {
  std::string order_number;
  std::optional<std::string> token_no;
  std::string table_name;  // empty for orders without a table
  std::string order_type;
  std::string order_time;
  std::optional<std::string> order_date;
  std::vector<KOTItem> items;
  std::optional<std::string> restaurant_name;
  std::optional<std::string> restaurant_address;
  std::optional<std::string> paper_size;
  std::optional<bool> is_reprint;
};

struct OrderItem {
  std::string name;
  std::int32_t quantity = 0;
  double price = 0.0;  // unit rate
  double total = 0.0;  // line amount
  std::optional<std::vector<ModifierItem>> modifiers;
};

struct PrintReceiptData {
  std::string order_number;
  std::optional<std::string> token_no;
  std::string order_type;
  std::string order_date;
  std::vector<OrderItem> items;
  double subtotal = 0.0;
  double tax = 0.0;
  std::optional<double> discount;
  double total = 0.0;
  std::optional<std::string> payment_method;
  std::optional<std::string> customer_name;
  std::optional<std::string> table_name;
  std::optional<std::string> restaurant_name;
  std::optional<std::string> restaurant_address;
  std::optional<std::string> restaurant_phone;
  std::optional<std::string> paper_size;
  std::optional<double> cgst;
  std::optional<double> sgst;
  std::optional<double> cgst_percent;
  std::optional<double> sgst_percent;
  std::optional<std::string> gstin;
  std::optional<std::string> fssai_license;
  std::optional<std::string> logo_image;  // Base64 data or a data URL
  std::optional<double> service_charge;
  std::optional<double> tip;
  std::optional<double> rounding_adj;
  std::optional<bool> is_reprint;
  std::optional<bool> item_name_single_line;
  std::optional<std::vector<std::string>> token_numbers;
};

struct TokenSlipModifier {
  std::string name;
  std::optional<std::uint32_t> quantity;
};

struct TokenSlipItem {
  std::string name;
  std::uint32_t quantity = 0;  // slips printed: max(quantity, 1)
  std::optional<std::vector<TokenSlipModifier>> modifiers;
};

struct PrintTokenSlipData {
  std::vector<TokenSlipItem> items;
  std::optional<std::string> order_id;
  std::optional<std::string> restaurant_name;
  std::optional<std::string> paper_size;
  std::optional<bool> is_reprint;
};

ReadError read_value(const Json& v, ModifierItem& out);
ReadError read_value(const Json& v, KOTItem& out);
ReadError read_value(const Json& v, PrintKOTData& out);
ReadError read_value(const Json& v, OrderItem& out);
ReadError read_value(const Json& v, PrintReceiptData& out);
ReadError read_value(const Json& v, TokenSlipModifier& out);
ReadError read_value(const Json& v, TokenSlipItem& out);
ReadError read_value(const Json& v, PrintTokenSlipData& out);

}  // namespace qm
