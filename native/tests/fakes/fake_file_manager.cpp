// A stand-in desktop file manager for the end-to-end tests: owns
// org.freedesktop.FileManager1 on the (private) session bus and appends the
// URIs of every ShowItems call, one per line, to the file named on the
// command line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sdbus-c++/sdbus-c++.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fake_file_manager <log file>\n");
    return 2;
  }
  const std::string log = argv[1];
  auto connection = sdbus::createSessionBusConnection("org.freedesktop.FileManager1");
  auto object = sdbus::createObject(*connection, "/org/freedesktop/FileManager1");
  object->registerMethod("ShowItems")
      .onInterface("org.freedesktop.FileManager1")
      .implementedAs([&log](const std::vector<std::string>& uris, const std::string&) {
        std::ofstream out(log, std::ios::app);
        for (const auto& uri : uris) out << uri << '\n';
      });
  object->finishRegistration();
  std::printf("ready\n");
  std::fflush(stdout);
  connection->enterEventLoop();
}
