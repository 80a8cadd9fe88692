// The command table: every command the page can call, one row each, with
// its arguments read in the order given here. Adding a command adds a row
// and nothing else.
#include <array>

#include "bridge/command.h"
#include "bridge/show_in_folder.h"

namespace qm {
namespace {

constexpr CommandSpec kCommands[] = {
    // --- Host and HTTP bridge ---------------------------------------------
    {"show_in_folder", Run::dispatch,
     [](const Args& a) {
       auto path = a.get<std::string>("path");
       return answer(show_in_folder(path));
     }},
    // --- Printers and printing --------------------------------------------
    // --- Menu store --------------------------------------------------------
    // --- Customer store ----------------------------------------------------
    // --- Orders store ------------------------------------------------------
    // --- Table-layout store ------------------------------------------------
};

}  // namespace

std::span<const CommandSpec> command_table() { return kCommands; }

const CommandSpec* find_command(std::string_view name) {
  for (const auto& c : kCommands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string_view duplicate_command_name() {
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    for (std::size_t j = i + 1; j < std::size(kCommands); ++j) {
      if (kCommands[i].name == kCommands[j].name) return kCommands[i].name;
    }
  }
  return {};
}

}  // namespace qm
