/*
 * Turns the page's JSON into the print records, one read_value overload per record type. Each
 * overload holds a table pairing a JSON key with a member and hands it to read_record, which does
 * the reading and words the errors. Records nest through their list members, so reading a KOT also
 * reads its items and their modifiers. A key, its place in the table and the type of its member
 * are together the format that the page must meet.
 */
#include "printing/print_records.h"

namespace qm {

// Each table lists the fields in declaration order: the positional form reads
// them in this order and missing required fields are reported in it.

ReadError read_value(const Json& v, ModifierItem& out) {
  using R = ModifierItem;
  // Built on the first call and then shared by all later ones; initialisation of a function's
  // static is thread-safe, and the table is const. No member here is optional, so all four keys
  // are required. `price` comes before `quantity`, the reverse of OrderItem, which matters in the
  // positional form.
  static const std::vector<Field<R>> fields = {
      field("name", &R::name),
      field("price_type", &R::price_type),
      field("price", &R::price),
      field("quantity", &R::quantity),
  };
  return read_record(v, "ModifierItem", fields, out);
}

ReadError read_value(const Json& v, KOTItem& out) {
  using R = KOTItem;
  static const std::vector<Field<R>> fields = {
      field("name", &R::name),
      field("quantity", &R::quantity),
      field("notes", &R::notes),
      field("modifiers", &R::modifiers),
  };
  return read_record(v, "KOTItem", fields, out);
}

ReadError read_value(const Json& v, PrintKOTData& out) {
  using R = PrintKOTData;
  // An array must have all eleven places, with null holding the place of an unset optional:
  // ["42",null,"T5",...] leaves `token_no` unset. Inserting or moving an entry changes what
  // existing arrays mean.
  static const std::vector<Field<R>> fields = {
      field("order_number", &R::order_number),
      field("token_no", &R::token_no),
      field("table_name", &R::table_name),
      field("order_type", &R::order_type),
      field("order_time", &R::order_time),
      field("order_date", &R::order_date),
      field("items", &R::items),
      field("restaurant_name", &R::restaurant_name),
      field("restaurant_address", &R::restaurant_address),
      field("paper_size", &R::paper_size),
      field("is_reprint", &R::is_reprint),
  };
  return read_record(v, "PrintKOTData", fields, out);
}

ReadError read_value(const Json& v, OrderItem& out) {
  using R = OrderItem;
  static const std::vector<Field<R>> fields = {
      field("name", &R::name),   field("quantity", &R::quantity),   field("price", &R::price),
      field("total", &R::total), field("modifiers", &R::modifiers),
  };
  return read_record(v, "OrderItem", fields, out);
}

ReadError read_value(const Json& v, PrintReceiptData& out) {
  using R = PrintReceiptData;
  // `table_name` is optional here but required in PrintKOTData, so a null is accepted for a
  // receipt and refused for a KOT.
  static const std::vector<Field<R>> fields = {
      field("order_number", &R::order_number),
      field("token_no", &R::token_no),
      field("order_type", &R::order_type),
      field("order_date", &R::order_date),
      field("items", &R::items),
      field("subtotal", &R::subtotal),
      field("tax", &R::tax),
      field("discount", &R::discount),
      field("total", &R::total),
      field("payment_method", &R::payment_method),
      field("customer_name", &R::customer_name),
      field("table_name", &R::table_name),
      field("restaurant_name", &R::restaurant_name),
      field("restaurant_address", &R::restaurant_address),
      field("restaurant_phone", &R::restaurant_phone),
      field("paper_size", &R::paper_size),
      field("cgst", &R::cgst),
      field("sgst", &R::sgst),
      field("cgst_percent", &R::cgst_percent),
      field("sgst_percent", &R::sgst_percent),
      field("gstin", &R::gstin),
      field("fssai_license", &R::fssai_license),
      field("logo_image", &R::logo_image),
      field("service_charge", &R::service_charge),
      field("tip", &R::tip),
      field("rounding_adj", &R::rounding_adj),
      field("is_reprint", &R::is_reprint),
      field("item_name_single_line", &R::item_name_single_line),
      field("token_numbers", &R::token_numbers),
  };
  return read_record(v, "PrintReceiptData", fields, out);
}

ReadError read_value(const Json& v, TokenSlipModifier& out) {
  using R = TokenSlipModifier;
  // `quantity` may be left out of an object but not out of an array: ["Cheese"] is refused for
  // having one element instead of two.
  static const std::vector<Field<R>> fields = {
      field("name", &R::name),
      field("quantity", &R::quantity),
  };
  return read_record(v, "TokenSlipModifier", fields, out);
}

ReadError read_value(const Json& v, TokenSlipItem& out) {
  using R = TokenSlipItem;
  static const std::vector<Field<R>> fields = {
      field("name", &R::name),
      field("quantity", &R::quantity),
      field("modifiers", &R::modifiers),
  };
  return read_record(v, "TokenSlipItem", fields, out);
}

ReadError read_value(const Json& v, PrintTokenSlipData& out) {
  using R = PrintTokenSlipData;
  // Only `items` is required. An empty list reads without error; print_token_slip refuses it
  // later.
  static const std::vector<Field<R>> fields = {
      field("items", &R::items),
      field("order_id", &R::order_id),
      field("restaurant_name", &R::restaurant_name),
      field("paper_size", &R::paper_size),
      field("is_reprint", &R::is_reprint),
  };
  return read_record(v, "PrintTokenSlipData", fields, out);
}

}  // namespace qm
