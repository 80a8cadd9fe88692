/*
 * Takes a page's service call through the permission check, the lookup of its row and the row's
 * handler. A refusal at either of the first two steps is answered at once and the handler never
 * runs. The file scope belongs to this object and is handed to each handler, so it outlasts a
 * single call.
 */
#include "desktop/desktop_services.h"

#include <regex>

#include <fmt/format.h>

#include "core/args.h"
#include "desktop/service_table.h"

namespace fs = std::filesystem;

namespace qm {

DesktopServices::DesktopServices(const AppHandle& app, DesktopUi& ui, asio::thread_pool& pool,
                                 const PermissionTable& table, HttpPerformer http)
    : app_(app),
      ui_(ui),
      pool_(pool),
      table_(table),
      http_(std::move(http)),
      fs_scope_(app.downloads_dir().ok() ? app.downloads_dir().value() : fs::path()) {}

bool DesktopServices::shell_open_allowed(const std::string& uri) {
  static const std::regex pattern(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  return std::regex_search(uri, pattern);
}

void DesktopServices::call(const ServiceCall& c, bool from_own_page, Respond respond) {
  // The permission check comes before the lookup, so an ungranted call gets the permission error
  // whether or not a row exists.
  auto grant = table_.check(c.service, c.operation, c.window_label, from_own_page);
  if (!grant.ok()) return respond(Error{grant.error()});
  const std::string name = fmt::format("{}.{}", c.service, c.operation);
  const ServiceSpec* row = find_service(c.service, c.operation);
  if (row == nullptr) return respond(not_supported(name));
  const ServiceContext context{app_, ui_, pool_, table_, *grant.value(), http_, fs_scope_};
  const Args args(ArgsOf::service, name, c.args);
  answer_or_catch(respond, [&] { row->handler(context, args, respond); });
}

}  // namespace qm
