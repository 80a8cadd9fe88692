// The desktop-service table: every operation this shell offers the page,
// one row each, with the handler that reads its arguments and answers.
// Adding an operation adds a row and nothing else; the permission table
// (permissions.cpp) still decides who may call it.
//
// Every row must name an operation the permission table grants, and no
// (service, operation) pair may occur twice; start-up checks both
// (`service_table_fault`) and refuses to run otherwise. A granted operation
// without a row answers "{service}.{op} is not supported by this desktop
// shell".
//
// Thread-safety: the table is immutable; handlers run where
// DesktopServices::call runs, the GTK main thread.
#pragma once

#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "core/args.h"
#include "desktop/desktop_services.h"
#include "desktop/permissions.h"

namespace qm {

/// What a handler may use besides its arguments: the services'
/// collaborators and the grant the call was admitted under. Valid for the
/// length of the handler's call; a handler that answers later keeps only
/// what outlives the call (the services' own members).
struct ServiceContext {
  const AppHandle& app;
  DesktopUi& ui;
  asio::thread_pool& pool;
  const PermissionTable& table;
  const Grant& grant;
  const HttpPerformer& http;
  FsScope& fs_scope;
};

/// Answers exactly once through `done`, now or later (a dialog, a request
/// on the task pool). A handler throws only before it answers, for example
/// ArgumentError from `Args`; the caller answers the throw's text.
using ServiceHandler = void (*)(const ServiceContext&, const Args&, const Respond& done);

struct ServiceSpec {
  std::string_view service;
  std::string_view operation;
  ServiceHandler handler;
};

/// Every operation the page can call on this shell.
std::span<const ServiceSpec> service_table();

/// Exact, case-sensitive match of both names; none for an operation this
/// shell does not offer.
const ServiceSpec* find_service(std::string_view service, std::string_view operation);

/// "{service}.{op} is not supported by this desktop shell", for `name`
/// "{service}.{op}".
Error not_supported(std::string_view name);

/// Runs `step`, which answers through `done`; anything it throws (it throws
/// only before answering) is answered as its text instead. The services'
/// one exception wrapper, for handlers and for the work they hand on.
template <class Step>
void answer_or_catch(const Respond& done, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    done(Error{e.what()});
  }
}

/// The first fault of `rows` against `grants`: "desktop service {s}.{o} has
/// no grant in the permission table" or "duplicate desktop service {s}.{o}";
/// empty when there is none.
std::string service_table_fault(std::span<const ServiceSpec> rows, std::span<const Grant> grants);

}  // namespace qm
