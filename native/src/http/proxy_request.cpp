#include "http/proxy_request.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

#include "core/ascii.h"
#include "core/base64.h"
#include "core/json.h"
#include "http/curl_easy.h"
#include "http/reply_head.h"
#include "http/utf8.h"

namespace qm::http {
namespace {

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  });
  return s;
}

// A field value may hold visible characters, blanks and bytes above 127,
// never a control character: a line break would smuggle in a second header.
bool is_field_value(std::string_view v) {
  return std::none_of(v.begin(), v.end(),
                      [](unsigned char c) { return (c < 32 && c != '\t') || c == 127; });
}

// The caller's headers as libcurl lines. libcurl adds a form content type to
// every body and "Expect: 100-continue" to large ones; both are switched off
// unless the caller sets them, so only the caller's headers describe the body.
Result<CurlHeaderList> header_lines(
    const std::optional<std::map<std::string, std::string>>& headers, bool has_body) {
  CurlHeaderList list(nullptr, &curl_slist_free_all);
  bool has_type = false;
  bool has_expect = false;
  const auto add = [&list](const std::string& line) {
    curl_slist* next = curl_slist_append(list.get(), line.c_str());
    if (next == nullptr) return false;
    (void)list.release();
    list.reset(next);
    return true;
  };
  if (headers) {
    for (const auto& [name, value] : *headers) {
      if (!is_token(name)) return Error{fmt::format("invalid HTTP header name: {}", name)};
      if (!is_field_value(value)) {
        return Error{fmt::format("invalid HTTP header value for {}", name)};
      }
      has_type = has_type || ascii_equal_ignoring_case(name, "content-type");
      has_expect = has_expect || ascii_equal_ignoring_case(name, "expect");
      // "Name:" would tell libcurl to drop the header; "Name;" sends it empty.
      if (!add(value.empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value))) {
        return Error{curl_easy_strerror(CURLE_OUT_OF_MEMORY)};
      }
    }
  }
  if (has_body && !has_type && !add("Content-Type:")) {
    return Error{curl_easy_strerror(CURLE_OUT_OF_MEMORY)};
  }
  if (!has_expect && !add("Expect:")) return Error{curl_easy_strerror(CURLE_OUT_OF_MEMORY)};
  return list;
}

std::string response_text(int status, const ReplyHead& head, std::string&& body) {
  // nlohmann's object keeps its members sorted by name, which is the order
  // the answer promises.
  Json headers = Json::object();
  for (const auto& [name, value] : head.fields) {
    if (is_plain_header_value(value)) headers[name] = value;  // the last one stays
  }
  Json out = Json::object();
  out["status"] = status;
  out["headers"] = std::move(headers);
  if (is_valid_utf8(body)) {
    out["data"] = std::move(body);
    out["isBase64"] = false;
  } else {
    out["data"] = base64_encode(body);
    out["isBase64"] = true;
  }
  return out.dump();
}

}  // namespace

Result<std::string> proxy_request(const ProxyRequest& request,
                                  std::chrono::milliseconds time_limit) {
  fmt::print(stdout, "Proxy Request: {} {}\n", request.method, url_without_query(request.url));
  std::fflush(stdout);

  auto easy = open_easy(Redirects::none);
  if (!easy) return Error{easy.error()};
  CURL* h = easy.value().handle.get();

  const std::string method = upper(request.method);
  if (method != "GET" && method != "POST" && method != "PUT" && method != "DELETE" &&
      method != "PATCH") {
    return Error{fmt::format("Unsupported method: {}", request.method)};
  }

  // The body: bytes first, then text, else none. POST, PUT and PATCH carry
  // content by definition, so without a body they still say
  // "Content-Length: 0".
  bool has_body = true;
  std::string_view body;
  if (request.body_bytes) {
    fmt::print(stdout, "Using binary body of length: {}\n", request.body_bytes->size());
    std::fflush(stdout);
    body = std::string_view(reinterpret_cast<const char*>(request.body_bytes->data()),
                            request.body_bytes->size());
  } else if (request.body) {
    body = *request.body;
  } else {
    has_body = method == "POST" || method == "PUT" || method == "PATCH";
  }
  // libcurl reads a null body pointer as "use the read callback".
  const char* body_data = body.empty() ? "" : body.data();

  auto lines = header_lines(request.headers, has_body);
  if (!lines) return Error{lines.error()};

  BufferedReply reply(Redirects::none);
  Options options(h);
  options.set(CURLOPT_URL, request.url.c_str());
  options.set(CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit.count()));
  if (has_body) {
    options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    options.set(CURLOPT_POSTFIELDS, body_data);
    if (method != "POST") options.set(CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method == "GET") {
    options.set(CURLOPT_HTTPGET, 1L);
  } else {
    options.set(CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  options.set(CURLOPT_HTTPHEADER, lines.value().get());
  buffer_reply(options, reply);
  if (options.code() != CURLE_OK) return Error{easy.value().describe(options.code())};

  if (const CURLcode sent = perform(easy.value(), request.url); sent != CURLE_OK) {
    return Error{easy.value().describe(sent)};
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return response_text(static_cast<int>(status), reply.parser.head(), std::move(reply.body));
}

}  // namespace qm::http
