// service_fetch: the request of the page's HTTP service ("http.fetch"),
// performed once its address has passed the service's scope.
//
// The request object's keys are all optional: `url` (none gives an empty
// address, which libcurl refuses), `method` ("GET" when left out),
// `headers` (names to text values) and `body` (text). A key that is present
// must hold its type (`headers` and `body` may be null); otherwise the
// answer is the reader's text alone ("invalid type: integer `5`, expected a
// string") and nothing is sent.
//
// The answer is the same envelope `proxy_request` gives, as a JSON value
// ({"data", "headers", "isBase64", "status"}); failures are its texts.
//
// Thread-safety: as `proxy_request`: any number of calls at once.
#pragma once

#include "core/json.h"
#include "core/result.h"

namespace qm::http {

Result<OJson> service_fetch(const Json& request);

}  // namespace qm::http
