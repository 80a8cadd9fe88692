// The head of an HTTP reply as libcurl hands it over, line by line, to its
// header callback: the status line first, then one line per field, then a
// blank line. Interim heads (1xx) and the heads of redirects that libcurl
// follows come through the same callback; the parser drops them, so what
// it holds at the end is the head of the reply the body belongs to.
//
// Thread-safety: one parser per call.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "http/curl_easy.h"

namespace qm::http {

struct ReplyHead {
  int status = 0;
  /// Every field in the order received, repeated names included: name in
  /// lower case, value without surrounding blanks, bytes otherwise as sent.
  std::vector<std::pair<std::string, std::string>> fields;

  /// The first value of `name` (lower case), or null.
  const std::string* find(std::string_view name) const;
};

class HeadParser {
 public:
  explicit HeadParser(Redirects redirects) : redirects_(redirects) {}

  /// Takes one line, with or without its line break. Answers true exactly
  /// when this line ended the final head. Lines after the final head (the
  /// trailers of a chunked body) are ignored.
  bool feed(std::string_view line);

  /// Whether the final head has ended: the body that follows is the reply's.
  bool complete() const { return complete_; }
  const ReplyHead& head() const { return head_; }

 private:
  Redirects redirects_;
  ReplyHead head_;
  bool complete_ = false;
};

/// True when every byte is a tab or a visible ASCII character or space
/// (9, 32–126): the values the page can be handed as text.
bool is_plain_header_value(std::string_view value);

/// RFC 9110 token: a valid field name or method.
bool is_token(std::string_view s);

/// The standard reason phrase of a status code ("Not Found"), or empty for
/// a code without one.
std::string_view reason_phrase(int status);

/// A reply read into memory: the head, and the body of the final reply
/// only (a followed redirect's body is dropped).
struct BufferedReply {
  explicit BufferedReply(Redirects redirects) : parser(redirects) {}
  HeadParser parser;
  std::string body;
};

/// libcurl header and write callbacks filling the BufferedReply given as
/// their user data. They never throw (libcurl's callbacks are C frames); a
/// short count stops the transfer with libcurl's own error.
size_t buffered_reply_header(char* data, size_t size, size_t count, void* user);
size_t buffered_reply_body(char* data, size_t size, size_t count, void* user);

/// Points the handle's header and write callbacks at `reply`.
void buffer_reply(Options& options, BufferedReply& reply);

}  // namespace qm::http
