#include "http/service_fetch.h"

#include <map>
#include <optional>
#include <string>

#include "core/args.h"
#include "http/proxy_request.h"

namespace qm::http {

Result<OJson> service_fetch(const Json& request) {
  const Args a(ArgsOf::record, "http.fetch", request);
  ProxyRequest r;
  r.url = a.get_or<std::string>("url", "");
  r.method = a.get_or<std::string>("method", "GET");
  r.headers = a.optional<std::map<std::string, std::string>>("headers");
  r.body = a.optional<std::string>("body");
  auto reply = proxy_request(r);
  if (!reply.ok()) return Error{reply.error()};
  return OJson::parse(reply.value());
}

}  // namespace qm::http
