#include "core/http_client.h"

namespace qm {

HttpClient HttpClient::create() {
  static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)global;  // a failed global init leaves every handle failing on its own
  CURL* raw = curl_easy_init();
  if (raw == nullptr) return HttpClient{};
  return HttpClient{std::shared_ptr<CURL>(raw, &curl_easy_cleanup)};
}

}  // namespace qm
