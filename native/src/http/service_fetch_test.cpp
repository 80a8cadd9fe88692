#include "http/service_fetch.h"

#include <gtest/gtest.h>

#include <string>

#include "core/args.h"
#include "loopback_http.h"

namespace qm::http {
namespace {

using testing_http::LoopbackHttp;

// Echoes the method, one caller header and the body.
LoopbackHttp& peer() {
  static LoopbackHttp server([](httplib::Server& s) {
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Method", req.method);
      res.set_header("X-Custom", req.has_header("X-Custom") ? req.get_header_value("X-Custom")
                                                            : std::string("(none)"));
      res.set_content(req.body, "text/plain");
    };
    s.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo);
  });
  return server;
}

struct Sent {
  const char* name;
  Json request;  // "url" is added: the peer's /echo
  const char* method;
  const char* custom;
  const char* data;
};

TEST(ServiceFetch, SendsTheRequestAndAnswersTheEnvelope) {
  const Sent cases[] = {
      {"method_defaults_to_get", Json::object(), "GET", "(none)", ""},
      {"method_any_case_body_and_headers",
       {{"method", "put"}, {"body", "hi"}, {"headers", {{"X-Custom", "7"}}}},
       "PUT",
       "7",
       "hi"},
      {"null_headers_and_body_read_as_none",
       {{"method", "POST"}, {"headers", nullptr}, {"body", nullptr}},
       "POST",
       "(none)",
       ""},
      {"unknown_keys_ignored", {{"bodyBytes", {1, 2}}, {"timeout", 5}}, "GET", "(none)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json request = c.request;
    request["url"] = peer().url("/echo?q=1");
    auto reply = service_fetch(request);
    ASSERT_TRUE(reply.ok()) << reply.error();
    const OJson& r = reply.value();
    EXPECT_EQ(r.at("status"), 200);
    EXPECT_EQ(r.at("headers").at("x-method"), c.method);
    EXPECT_EQ(r.at("headers").at("x-custom"), c.custom);
    EXPECT_EQ(r.at("data"), c.data);
    EXPECT_EQ(r.at("isBase64"), false);
  }
}

// A present key of the wrong type ends the call with the reader's text
// alone, before anything is sent.
TEST(ServiceFetch, RefusesMistypedKeysBeforeSending) {
  const std::pair<Json, const char*> cases[] = {
      {{{"method", 5}}, "invalid type: integer `5`, expected a string"},
      {{{"method", nullptr}}, "invalid type: null, expected a string"},
      {{{"headers", {{"X-Custom", 1}}}}, "invalid type: integer `1`, expected a string"},
      {{{"headers", "X-Custom: 1"}}, "invalid type: string \"X-Custom: 1\", expected a map"},
      {{{"body", {1}}}, "invalid type: sequence, expected a string"},
  };
  const int before = peer().requests();
  for (const auto& [keys, text] : cases) {
    Json request = keys;
    request["url"] = peer().url("/echo");
    try {
      (void)service_fetch(request);
      ADD_FAILURE() << "no refusal for " << keys.dump();
    } catch (const ArgumentError& e) {
      EXPECT_EQ(std::string(e.what()), text) << keys.dump();
    }
  }
  EXPECT_EQ(peer().requests(), before);
}

TEST(ServiceFetch, FailureIsTheClientsText) {
  const testing_http::RefusingPort refusing;
  auto refused = service_fetch(Json{{"url", refusing.url("/x")}});
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("onnect"), std::string::npos) << refused.error();
}

}  // namespace
}  // namespace qm::http
