#include "http/reply_head.h"

#include <algorithm>
#include <charconv>

#include "core/ascii.h"

namespace qm::http {
namespace {

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "HTTP/1.1 404 Not Found", "HTTP/2 200": the three digits after the first
// blank; 0 when the line has none.
int parse_status(std::string_view line) {
  const std::size_t sp = line.find(' ');
  if (sp == std::string_view::npos || line.size() < sp + 4) return 0;
  int code = 0;
  const char* first = line.data() + sp + 1;
  const auto [end, ec] = std::from_chars(first, first + 3, code);
  return (ec == std::errc() && end == first + 3) ? code : 0;
}

}  // namespace

const std::string* ReplyHead::find(std::string_view name) const {
  for (const auto& [n, v] : fields) {
    if (n == name) return &v;
  }
  return nullptr;
}

bool HeadParser::feed(std::string_view line) {
  if (complete_) return false;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);

  if (line.rfind("HTTP/", 0) == 0) {  // a new head starts
    head_ = ReplyHead{};
    head_.status = parse_status(line);
    return false;
  }
  if (line.empty()) {  // the head ends
    const int s = head_.status;
    if (s >= 100 && s < 200) return false;  // interim; the real head follows
    if (redirects_ == Redirects::follow && s >= 300 && s < 400) {
      const std::string* location = head_.find("location");
      if (location != nullptr && !location->empty()) return false;  // libcurl goes on
    }
    complete_ = true;
    return true;
  }
  // Continuation lines of the obsolete folded form carry no name; skip them.
  if (line.front() == ' ' || line.front() == '\t') return false;
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view name = line.substr(0, colon);
  if (!is_token(name)) return false;
  head_.fields.emplace_back(ascii_lower(name), std::string(trim_blanks(line.substr(colon + 1))));
  return false;
}

bool is_plain_header_value(std::string_view value) {
  return std::all_of(value.begin(), value.end(),
                     [](unsigned char c) { return c == '\t' || (c >= 32 && c <= 126); });
}

bool is_token(std::string_view s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    constexpr std::string_view kSpecials = "!#$%&'*+-.^_`|~";
    return kSpecials.find(static_cast<char>(c)) != std::string_view::npos;
  });
}

std::string_view reason_phrase(int status) {
  switch (status) {
    case 100:
      return "Continue";
    case 101:
      return "Switching Protocols";
    case 102:
      return "Processing";
    case 103:
      return "Early Hints";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 203:
      return "Non-Authoritative Information";
    case 204:
      return "No Content";
    case 205:
      return "Reset Content";
    case 206:
      return "Partial Content";
    case 207:
      return "Multi-Status";
    case 208:
      return "Already Reported";
    case 226:
      return "IM Used";
    case 300:
      return "Multiple Choices";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 305:
      return "Use Proxy";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 407:
      return "Proxy Authentication Required";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Content Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 421:
      return "Misdirected Request";
    case 422:
      return "Unprocessable Content";
    case 423:
      return "Locked";
    case 424:
      return "Failed Dependency";
    case 425:
      return "Too Early";
    case 426:
      return "Upgrade Required";
    case 428:
      return "Precondition Required";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 451:
      return "Unavailable For Legal Reasons";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 505:
      return "HTTP Version Not Supported";
    case 506:
      return "Variant Also Negotiates";
    case 507:
      return "Insufficient Storage";
    case 508:
      return "Loop Detected";
    case 510:
      return "Not Extended";
    case 511:
      return "Network Authentication Required";
    default:
      return {};
  }
}

size_t buffered_reply_header(char* data, size_t size, size_t count, void* user) {
  try {
    static_cast<BufferedReply*>(user)->parser.feed(std::string_view(data, size * count));
  } catch (const std::exception&) {
    return 0;
  }
  return size * count;
}

size_t buffered_reply_body(char* data, size_t size, size_t count, void* user) {
  auto* reply = static_cast<BufferedReply*>(user);
  try {
    if (reply->parser.complete()) reply->body.append(data, size * count);
  } catch (const std::exception&) {
    return 0;
  }
  return size * count;
}

void buffer_reply(Options& options, BufferedReply& reply) {
  options.set(CURLOPT_HEADERFUNCTION, &buffered_reply_header);
  options.set(CURLOPT_HEADERDATA, &reply);
  options.set(CURLOPT_WRITEFUNCTION, &buffered_reply_body);
  options.set(CURLOPT_WRITEDATA, &reply);
}

}  // namespace qm::http
