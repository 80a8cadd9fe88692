// Certificate checks stay on for every HTTP command: a loopback HTTPS peer
// with a self-signed certificate is refused by all three, while a plain
// libcurl request that trusts that certificate reaches it.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/app_handle.h"
#include "http/download.h"
#include "http/fetch_image.h"
#include "http/proxy_request.h"
#include "scratch_dir.h"

namespace qm::http {
namespace {

namespace fs = std::filesystem;

// Self-signed for IP 127.0.0.1 (EC P-256), valid from 2000 to 2126: a
// machine whose clock is off by days or years still accepts it.
constexpr const char* kCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIULRdpmk8BHj8D+y9mof+/+cWefpswCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTAwMDEwMTAwMDAwMFoYDzIxMjYwMTAx
MDAwMDAwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATG6aaUF7qvbXELnPe+bhj07Bfz3tQd2VZkFYxeFkyu6/xFLVo6Ysgw
oWQ/T0uJ2wlTg53mQ9Iv2tdcP0Vh1Om+o2QwYjAdBgNVHQ4EFgQUMlMzC5pN+Wai
WJ2ukCsIznK60bAwHwYDVR0jBBgwFoAUMlMzC5pN+WaiWJ2ukCsIznK60bAwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQDbZqWxWOExgLpAc2CxyYULIIO6BK7dkZTYmOPT9WqsqwIhAPco6b+rgcIwbvVM
NLdQ6CwfJoFBSSLmkhhP9WG3t+X0
-----END CERTIFICATE-----
)";
constexpr const char* kPrivateKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgLhvJfX+4spxU9MEl
OaiA93IH/AaIuX/pSSWNhRACFNehRANCAATG6aaUF7qvbXELnPe+bhj07Bfz3tQd
2VZkFYxeFkyu6/xFLVo6YsgwoWQ/T0uJ2wlTg53mQ9Iv2tdcP0Vh1Om+
-----END PRIVATE KEY-----
)";

class SelfSignedPeer : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "cert.pem") << kCertificate;
    std::ofstream(dir_ / "key.pem") << kPrivateKey;
    server_ = std::make_unique<httplib::SSLServer>((dir_ / "cert.pem").c_str(),
                                                   (dir_ / "key.pem").c_str());
    ASSERT_TRUE(server_->is_valid());
    server_->Get("/file", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("secret", "application/octet-stream");
    });
    const int port = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    url_ = "https://127.0.0.1:" + std::to_string(port) + "/file";
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // `stop` only stops a server whose loop has started.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void TearDown() override {
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
  }

  const ScratchDir scratch_;
  const fs::path dir_ = scratch_.path();
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  std::string url_;
};

TEST_F(SelfSignedPeer, EveryCommandRefusesAnUntrustedCertificate) {
  // Control: the peer works for a client that trusts its certificate.
  {
    CURL* h = curl_easy_init();
    ASSERT_NE(h, nullptr);
    curl_easy_setopt(h, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(h, CURLOPT_CAINFO, (dir_ / "cert.pem").c_str());
    curl_easy_setopt(
        h, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
    EXPECT_EQ(curl_easy_perform(h), CURLE_OK);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    EXPECT_EQ(status, 200);
    curl_easy_cleanup(h);
  }

  const AppHandle app(dir_ / "data", dir_ / "Downloads", nullptr);
  const std::pair<const char*, Result<std::string>> outcomes[] = {
      {"", proxy_request({url_, "GET"})},
      {"Failed to fetch image: ", fetch_image_as_base64(url_)},
      {"Request failed: ", download_file_to_downloads(app, url_, "file.bin")},
  };
  for (const auto& [prefix, outcome] : outcomes) {
    ASSERT_FALSE(outcome.ok()) << prefix;
    EXPECT_EQ(outcome.error().rfind(prefix, 0), 0u) << outcome.error();
    EXPECT_NE(outcome.error().find("certificate"), std::string::npos) << outcome.error();
  }
  EXPECT_FALSE(fs::exists(dir_ / "Downloads"));
}

}  // namespace
}  // namespace qm::http
