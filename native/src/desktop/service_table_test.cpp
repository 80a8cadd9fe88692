/*
 * Checks the service table from two sides: its rows against the grants, and the text a caller gets
 * when a call cannot be served. The first two tests hand rows and grants straight to
 * service_table_fault. The last goes through DesktopServices::call with a stub UI and no HTTP
 * performer, so each case must fail before it needs a dialog or a network. Messages are compared
 * whole, so rewording one means changing its case here.
 */
#include "desktop/service_table.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Fills the handler column of the made-up rows, whose cases differ only in their names.
void answer_null(const ServiceContext&, const Args&, const Respond& done) { done(OJson(nullptr)); }

TEST(ServiceTable, EveryRowIsGrantedAndUnique) {
  EXPECT_EQ(service_table_fault(service_table(), PermissionTable::resolved().grants()), "");
}

TEST(ServiceTable, StartUpCheckNamesTheFaultyRow) {
  // dialog.save is granted twice on purpose: only a repeated row counts as a duplicate, not a
  // repeated grant.
  const std::vector<Grant> grants = {{"fs", "write_file"}, {"dialog", "save"}, {"dialog", "save"}};
  struct Case {
    const char* name;
    std::vector<ServiceSpec> rows;
    const char* fault;
  };
  // duplicate_row keeps fs.write_file between the two dialog.save rows, so comparing neighbours
  // alone would miss the repeat. operation_of_another_service uses two granted names that are not
  // granted as a pair.
  const Case cases[] = {
      {"granted_rows", {{"fs", "write_file", &answer_null}, {"dialog", "save", &answer_null}}, ""},
      {"a_grant_listed_twice_is_no_fault", {{"dialog", "save", &answer_null}}, ""},
      {"ungranted_operation",
       {{"fs", "write_file", &answer_null}, {"fs", "remove", &answer_null}},
       "desktop service fs.remove has no grant in the permission table"},
      {"names_compared_exactly",
       {{"fs", "Write_file", &answer_null}},
       "desktop service fs.Write_file has no grant in the permission table"},
      {"operation_of_another_service",
       {{"dialog", "write_file", &answer_null}},
       "desktop service dialog.write_file has no grant in the permission table"},
      {"duplicate_row",
       {{"dialog", "save", &answer_null},
        {"fs", "write_file", &answer_null},
        {"dialog", "save", &answer_null}},
       "duplicate desktop service dialog.save"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(service_table_fault(c.rows, grants), c.fault) << c.name;
  }
}

// The dialogs drop their callbacks, so a case that reached one would leave its answer empty and
// fail the has_value check.
class NoUi : public DesktopUi {
 public:
  void save_dialog(const Json&, std::function<void(std::optional<std::string>)>) override {}
  void open_dialog(const Json&, Respond) override {}
  void message_dialog(const Json&, Respond) override {}
  Result<void> open_uri(const std::string&) override { return {}; }
  std::string shell_version() const override { return {}; }
};

// What the page sees when a call's arguments do not read, or the shell does
// not offer a granted operation; every one is answered at once.
TEST(ServiceTable, ArgumentFailuresAndUnofferedOperationsAnswerTheirText) {
  const AppHandle app("/nonexistent/data", "/nonexistent/Downloads", nullptr);
  NoUi ui;
  asio::thread_pool pool(1);
  DesktopServices services(app, ui, pool, PermissionTable::resolved(), nullptr);
  struct Case {
    const char* service;
    const char* op;
    Json args;
    const char* error;
  };
  // The two http.fetch rows also fix an order: without a url the missing key is reported, with one
  // the absent performer is, so arguments are read first. The path.basename row shows that an
  // array in place of an object reads as a missing key.
  const Case cases[] = {
      {"path", "join", Json::object(), "path.join: missing required key paths"},
      {"path", "join", {{"paths", "a/b"}},
       "path.join: invalid `paths`: invalid type: string \"a/b\", expected a sequence"},
      {"path", "basename", Json::array(), "path.basename: missing required key path"},
      {"event", "emit", {{"event", 1}},
       "event.emit: invalid `event`: invalid type: integer `1`, expected a string"},
      {"fs", "write_file", {{"path", "relative.txt"}, {"data", "x"}},
       "forbidden path: relative.txt"},
      {"shell", "open", {{"path", nullptr}},
       "shell.open: invalid `path`: invalid type: null, expected a string"},
      {"shell", "open", {{"path", "file:///etc/passwd"}},
       "shell.open refused: file:///etc/passwd is not a web, mail or telephone address"},
      {"http", "fetch", Json::object(), "http.fetch: missing required key url"},
      {"http", "fetch", {{"url", "http://localhost:8000/x"}},
       "http.fetch is not supported by this desktop shell"},  // no performer
      {"fs", "create", Json::object(), "fs.create is not supported by this desktop shell"},
      {"app", "register_listener", Json::object(),
       "app.register_listener is not supported by this desktop shell"},
      {"http", "fetch_send", Json::object(),
       "http.fetch_send is not supported by this desktop shell"},
  };
  for (const auto& c : cases) {
    std::optional<Result<OJson>> answer;
    // The callback writes to a local of this iteration, which holds only because these answers
    // arrive before call returns.
    services.call(ServiceCall{c.service, c.op, "main", c.args}, true,
                  [&answer](Result<OJson> r) { answer = std::move(r); });
    ASSERT_TRUE(answer.has_value()) << c.service << "." << c.op;
    ASSERT_FALSE(answer->ok()) << c.service << "." << c.op;
    EXPECT_EQ(answer->error(), c.error) << c.service << "." << c.op;
  }
  // Lets pool work finish while the services and the UI it might use still exist.
  pool.join();
}

}  // namespace
}  // namespace qm
