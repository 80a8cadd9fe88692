#include "core/description.h"

#include <charconv>
#include <stdexcept>

#include "core/app_handle.h"
#include "core/assets.h"

namespace qm {

SemanticVersion parse_semantic_version(const std::string& text) {
  SemanticVersion v;
  int* parts[] = {&v.major, &v.minor, &v.patch};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, ec] = std::from_chars(p, end, *parts[i]);
    if (ec != std::errc() || next == p || *parts[i] < 0) {
      throw std::invalid_argument("invalid semantic version: " + text);
    }
    p = next;
    if (i < 2) {
      if (p == end || *p != '.') throw std::invalid_argument("invalid semantic version: " + text);
      ++p;
    }
  }
  if (p != end) throw std::invalid_argument("invalid semantic version: " + text);
  return v;
}

AppDescription build_description() {
  AppDescription d;
  d.window_icon_rgba = window_icon_rgba();
  d.identifier = kBundleIdentifier;
#ifdef QUILLMAR_DEVELOPMENT
  d.development = true;
  d.window.developer_tools = true;
  d.entry_url = kDevelopmentUrl;
#else
  d.entry_url = kPageEntry;
#endif
  d.semver = parse_semantic_version(d.version);
  return d;
}

}  // namespace qm
