// fetch_image_as_base64: fetches one picture and answers it as a data URL,
// "data:{content type};base64,{Base64 of the body}".
//
// Redirects are followed (at most 10) and there is no time limit. The
// status is not examined: the body of a 404 is encoded like a picture. The
// content type is the reply's own when it is plain ASCII, else "image/png".
// The whole picture is held in memory; it is meant for logos and menu
// pictures.
//
// Thread-safety: each call has its own handle; calls may run at once.
#pragma once

#include <string>

#include "core/result.h"

namespace qm::http {

/// Logs "🖼️ Fetching image from URL: {url without its query}" and, once
/// read, "✅ Image fetched and encoded: {n} bytes → {m} base64 (Type: {type})"
/// to standard error. Fails with "Failed to fetch image: {error}" when no
/// reply head arrives, "Failed to read response body: {error}" when the
/// body breaks off.
Result<std::string> fetch_image_as_base64(const std::string& image_url);

}  // namespace qm::http
