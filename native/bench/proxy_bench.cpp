// proxy_request round trip against a loopback peer, beside a plain libcurl
// GET of the same URL from the same process. Both open a fresh handle (and
// so a fresh connection) per request, as the command does. Prints the
// median of 1,000 calls of each; calls alternate so both see the same
// machine load.
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/loopback_http.h"
#include "http/proxy_request.h"
#include "summary.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCalls = 1000;
constexpr int kWarmUp = 50;

size_t collect(char* data, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

bool plain_get(const std::string& url) {
  CURL* h = curl_easy_init();
  if (h == nullptr) return false;
  std::string body;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
  const bool ok = curl_easy_perform(h) == CURLE_OK;
  curl_easy_cleanup(h);
  return ok && !body.empty();
}

double median_us(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // A typical API answer: a JSON list of about 1 KiB.
  std::string json = "[";
  for (int i = 0; i < 20; ++i) {
    if (i > 0) json += ',';
    json += R"({"id":)";
    json += std::to_string(i);
    json += R"(,"name":"Paneer Tikka","price":240.0})";
  }
  json += "]";
  qm::testing_http::LoopbackHttp server([&json](httplib::Server& s) {
    s.Get("/api/v1/menu", [&json](const httplib::Request&, httplib::Response& res) {
      res.set_content(json, "application/json");
    });
  });
  const std::string url = server.url("/api/v1/menu");
  const qm::http::ProxyRequest request{
      url, "GET", std::nullopt, std::nullopt,
      std::map<std::string, std::string>{{"Accept", "application/json"},
                                         {"Authorization", "Bearer benchmark-token"}}};

  // The command logs one line per call; send it where a terminal won't
  // slow it down, and keep the figures for the real standard output.
  std::fflush(stdout);
  const int saved_stdout = ::dup(STDOUT_FILENO);
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ::dup2(null_fd, STDOUT_FILENO);

  int failures = 0;
  for (int i = 0; i < kWarmUp; ++i) {
    failures += plain_get(url) ? 0 : 1;
    failures += qm::http::proxy_request(request).ok() ? 0 : 1;
  }
  std::vector<double> plain, proxy;
  plain.reserve(kCalls);
  proxy.reserve(kCalls);
  for (int i = 0; i < kCalls; ++i) {
    auto t0 = Clock::now();
    failures += plain_get(url) ? 0 : 1;
    auto t1 = Clock::now();
    failures += qm::http::proxy_request(request).ok() ? 0 : 1;
    auto t2 = Clock::now();
    plain.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    proxy.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }

  std::fflush(stdout);
  ::dup2(saved_stdout, STDOUT_FILENO);
  ::close(saved_stdout);
  ::close(null_fd);

  const double p = median_us(plain);
  const double q = median_us(proxy);
  std::printf("loopback GET of %zu bytes, median of %d calls each\n", json.size(), kCalls);
  std::printf("  plain libcurl request : %8.1f us\n", p);
  std::printf("  proxy_request         : %8.1f us\n", q);
  std::printf("  ratio                 : %8.2fx (target: within 1.50x)\n", q / p);
  if (failures != 0) std::printf("  failed calls          : %d\n", failures);
  bench_summary::record("proxy_request / plain libcurl (loopback GET)", "≤ 1.5×",
                        fmt::format("{:.2f}×", q / p));
  return failures == 0 ? 0 : 1;
}
