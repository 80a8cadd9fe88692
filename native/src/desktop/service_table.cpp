// The desktop-service table. Rows are grouped by service; each handler
// reads its arguments by their page keys and answers once.
#include "desktop/service_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include <asio/post.hpp>
#include <fmt/format.h>

#include "core/description.h"
#include "core/saved_files.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

Result<OJson> null_or(const Result<void>& r) {
  return r.ok() ? Result<OJson>(OJson(nullptr)) : Error{r.error()};
}

Result<OJson> path_text(const Result<fs::path>& r) {
  return r.ok() ? Result<OJson>(OJson(r.value().string())) : Error{r.error()};
}

// The "path" argument, when the file-system scope admits it.
Result<fs::path> admitted_path(const ServiceContext& s, const Args& a) {
  fs::path p(a.get<std::string>("path"));
  if (!s.fs_scope.allows(p)) return Error{FsScope::forbidden_text(p)};
  return p;
}

// How many names a write into Downloads tries: the name asked, then
// "name (1).ext" up to "name (999).ext".
constexpr int kFreeNameTries = 1000;

// The n-th name tried for `wanted`: itself, then "stem (n)" and the extension.
fs::path numbered(const fs::path& wanted, int n) {
  if (n == 0) return wanted;
  return wanted.parent_path() /
         fmt::format("{} ({}){}", wanted.stem().string(), n, wanted.extension().string());
}

bool write_all(int fd, const std::vector<std::uint8_t>& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes `data` through `fd` and closes it. Answers the identity of the
// file written, read from the descriptor itself, so that a name swapped
// before the file is remembered never passes for it; none when the write,
// the identity or the close failed (a failed close may have lost data).
std::optional<FileId> write_and_close(int fd, const std::vector<std::uint8_t>& data) {
  const bool written = write_all(fd, data);
  const auto id = written ? FileId::of_descriptor(fd) : std::nullopt;
  if (::close(fd) != 0) return std::nullopt;
  return id;
}

struct WrittenFile {
  fs::path path;
  FileId id;
};

// Writes the whole file at `p`, replacing one of that name.
Result<WrittenFile> write_whole_file(const fs::path& p, const std::vector<std::uint8_t>& data) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Error{fmt::format("failed to write {}", p.string())};
  const auto id = write_and_close(fd, data);
  if (!id) return Error{fmt::format("failed to write {}", p.string())};
  return WrittenFile{p, *id};
}

// A write into Downloads never replaces a file already there, as a browser
// saves a second download of one name: it takes the first free name of
// "name.ext", "name (1).ext", "name (2).ext", … Each name is created
// exclusively (O_EXCL, which also never follows a link at the name), so a
// file that appears meanwhile is never overwritten either. Answers the
// path written.
Result<WrittenFile> write_new_file(const fs::path& wanted, const std::vector<std::uint8_t>& data) {
  for (int n = 0; n < kFreeNameTries; ++n) {
    const fs::path p = numbered(wanted, n);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    if (const auto id = write_and_close(fd, data)) return WrittenFile{p, *id};
    ::unlink(p.c_str());  // no half-written file under the name
    return Error{fmt::format("failed to write {}", p.string())};
  }
  return Error{fmt::format("failed to write {}", wanted.string())};
}

// The page's whole-file write: into Downloads under a free name, or over
// the path just picked in the save dialog (whose replacing the user has
// confirmed there). The file is remembered as saved by this process.
Result<OJson> write_page_file(const ServiceContext& s, const fs::path& p,
                              const std::vector<std::uint8_t>& data) {
  auto written = s.fs_scope.is_picked(p) ? write_whole_file(p, data) : write_new_file(p, data);
  if (!written.ok()) return Error{written.error()};
  s.app.saved_files().remember(written.value().path, written.value().id);
  return OJson(written.value().path.string());
}

Result<OJson> read_whole_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return Error{fmt::format("failed to open {}", p.string())};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return OJson(bytes);
}

// The page keeps its own listeners; the host only checks the event's name.
void check_event_name(const ServiceContext&, const Args& a, const Respond& done) {
  (void)a.get<std::string>("event");
  done(OJson(nullptr));
}

void emit_event(const ServiceContext& s, const Args& a, const Respond& done) {
  const auto event = a.get<std::string>("event");
  const auto payload = a.optional<Json>("payload");
  done(null_or(s.app.emit(event, payload ? OJson::parse(payload->dump()) : OJson(nullptr))));
}

constexpr ServiceSpec kServices[] = {
    // --- Events --------------------------------------------------------------
    {"event", "listen", &check_event_name},
    {"event", "unlisten", &check_event_name},
    {"event", "emit", &emit_event},
    {"event", "emit_to", &emit_event},
    // --- Paths ---------------------------------------------------------------
    {"path", "resolve_directory",
     [](const ServiceContext& s, const Args& a, const Respond& done) {
       const auto directory = a.get<std::string>("directory");
       if (directory == "Download") return done(path_text(s.app.downloads_dir()));
       if (directory == "AppData") return done(path_text(s.app.data_dir()));
       done(Error{fmt::format("unknown base directory: {}", directory)});
     }},
    {"path", "join",
     [](const ServiceContext&, const Args& a, const Respond& done) {
       fs::path joined;
       for (const auto& p : a.get<std::vector<std::string>>("paths")) joined /= p;
       done(OJson(joined.string()));
     }},
    {"path", "resolve",
     [](const ServiceContext&, const Args& a, const Respond& done) {
       const auto names = a.get<std::vector<std::string>>("paths");
       fs::path joined = fs::current_path();
       for (const auto& p : names) joined /= p;
       done(OJson(joined.lexically_normal().string()));
     }},
    {"path", "normalize",
     [](const ServiceContext&, const Args& a, const Respond& done) {
       done(OJson(fs::path(a.get<std::string>("path")).lexically_normal().string()));
     }},
    {"path", "dirname",
     [](const ServiceContext&, const Args& a, const Respond& done) {
       done(OJson(fs::path(a.get<std::string>("path")).parent_path().string()));
     }},
    {"path", "basename",
     [](const ServiceContext&, const Args& a, const Respond& done) {
       done(OJson(fs::path(a.get<std::string>("path")).filename().string()));
     }},
    {"path", "extname",
     [](const ServiceContext&, const Args& a, const Respond& done) {
       const auto path = a.get<std::string>("path");
       const auto ext = fs::path(path).extension().string();
       if (ext.empty()) return done(Error{fmt::format("{} has no extension", path)});
       done(OJson(ext.substr(1)));
     }},
    {"path", "is_absolute",
     [](const ServiceContext&, const Args& a, const Respond& done) {
       done(OJson(fs::path(a.get<std::string>("path")).is_absolute()));
     }},
    // --- Files: inside Downloads, or the path just picked in the save dialog --
    {"fs", "write_file",
     [](const ServiceContext& s, const Args& a, const Respond& done) {
       const auto path = admitted_path(s, a);
       if (!path.ok()) return done(Error{path.error()});
       const auto data = a.get<std::vector<std::uint8_t>>("data");
       done(write_page_file(s, path.value(), data));
     }},
    {"fs", "read_file",
     [](const ServiceContext& s, const Args& a, const Respond& done) {
       const auto path = admitted_path(s, a);
       done(path.ok() ? read_whole_file(path.value()) : Error{path.error()});
     }},
    // --- Dialogs: they answer when the user closes them ------------------------
    {"dialog", "save",
     [](const ServiceContext& s, const Args& a, const Respond& done) {
       FsScope* scope = &s.fs_scope;  // the services' own, so it outlives the dialog
       s.ui.save_dialog(a.optional<Json>("options").value_or(Json::object()),
                        [scope, done](std::optional<std::string> path) {
                          if (!path) return done(OJson(nullptr));
                          scope->allow_picked(*path);
                          done(OJson(*path));
                        });
     }},
    {"dialog", "open",
     [](const ServiceContext& s, const Args& a, const Respond& done) {
       s.ui.open_dialog(a.optional<Json>("options").value_or(Json::object()), done);
     }},
    {"dialog", "message",
     [](const ServiceContext& s, const Args& a, const Respond& done) {
       s.ui.message_dialog(a.all(), done);
     }},
    // --- Shell opening -----------------------------------------------------------
    {"shell", "open",
     [](const ServiceContext& s, const Args& a, const Respond& done) {
       const auto uri = a.get<std::string>("path");
       if (!DesktopServices::shell_open_allowed(uri)) {
         return done(Error{
             fmt::format("shell.open refused: {} is not a web, mail or telephone address", uri)});
       }
       done(null_or(s.ui.open_uri(uri)));
     }},
    // --- HTTP: the scope is checked before any connection is made --------------
    {"http", "fetch",
     [](const ServiceContext& s, const Args& a, const Respond& done) {
       const auto url = a.get<std::string>("url");
       if (!s.table.url_allowed(s.grant, url)) {
         return done(Error{PermissionTable::url_refused_text(url)});
       }
       if (!s.http) return done(not_supported(a.command()));
       const HttpPerformer* http = &s.http;  // the services' own, so it outlives the call
       asio::post(s.pool, [http, request = a.all(), done]() {
         answer_or_catch(done, [&] { done((*http)(request)); });
       });
     }},
    // --- Application information ------------------------------------------------
    {"app", "name",
     [](const ServiceContext&, const Args&, const Respond& done) { done(OJson(kProductName)); }},
    {"app", "version",
     [](const ServiceContext&, const Args&, const Respond& done) { done(OJson(kVersion)); }},
    {"app", "identifier",
     [](const ServiceContext&, const Args&, const Respond& done) {
       done(OJson(kBundleIdentifier));
     }},
    {"app", "bundle_type",
     [](const ServiceContext&, const Args&, const Respond& done) { done(OJson("deb")); }},
    {"app", "shell_version",
     [](const ServiceContext& s, const Args&, const Respond& done) {
       done(OJson(s.ui.shell_version()));
     }},
    {"app", "supports_multiple_windows",
     [](const ServiceContext&, const Args&, const Respond& done) { done(OJson(false)); }},
};

}  // namespace

Error not_supported(std::string_view name) {
  return Error{fmt::format("{} is not supported by this desktop shell", name)};
}

std::span<const ServiceSpec> service_table() { return kServices; }

const ServiceSpec* find_service(std::string_view service, std::string_view operation) {
  for (const auto& row : kServices) {
    if (row.service == service && row.operation == operation) return &row;
  }
  return nullptr;
}

std::string service_table_fault(std::span<const ServiceSpec> rows, std::span<const Grant> grants) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const bool granted = std::any_of(grants.begin(), grants.end(), [&row](const Grant& g) {
      return g.service == row.service && g.operation == row.operation;
    });
    if (!granted) {
      return fmt::format("desktop service {}.{} has no grant in the permission table", row.service,
                         row.operation);
    }
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[j].service == row.service && rows[j].operation == row.operation) {
        return fmt::format("duplicate desktop service {}.{}", row.service, row.operation);
      }
    }
  }
  return {};
}

}  // namespace qm
