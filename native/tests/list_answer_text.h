// A list command's answer as the window's bridge takes it: the text the
// dispatcher hands to `Call::respond_list`, or "error: " and its text.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "bridge/dispatcher.h"

namespace qm {

inline std::string list_answer_text(Dispatcher& dispatcher, const std::string& name) {
  auto answered = std::make_shared<std::promise<std::string>>();
  Call call{name, Json::object(),
            [answered](Result<OJson>) { answered->set_value("answered as a value"); },
            [answered](Result<ListText> r) {
              answered->set_value(r.ok() ? r.value().text : "error: " + r.error());
            }};
  if (!dispatcher.dispatch(call)) return "no such command";
  auto text = answered->get_future();
  if (text.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return "no answer";
  return text.get();
}

}  // namespace qm
