// JSON types of the bridge.
//
// `Json` holds what the page sends: objects keep one value per key and hand
// their entries out in ascending byte order of the keys, integers written
// without a fraction or exponent stay integers. `OJson` is what the host
// answers: objects keep the order in which the record declares its keys.
#pragma once

#include <nlohmann/json.hpp>

namespace qm {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

}  // namespace qm
