/*
 * Hosts a web page in a GTK window and carries its JSON messages to native code and back. The
 * setup installs the asset scheme, bridge script and signal handlers before the first load. A page
 * message is queued on the GTK main thread, parsed on the single inbox thread, then passed to the
 * dispatcher, the desktop services or the store of held list pieces. Its answer becomes JSON text
 * where it is produced and is posted back to the GTK thread for WebKit. Signal handlers and queued
 * lambdas hold the shell as a raw pointer, so it must outlive them.
 */
#include "shell/webview_shell.h"

#include <fmt/format.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <asio/post.hpp>
#include <cstdio>
#include <memory>
#include <random>
#include <string_view>

#include "core/assets.h"
#include "core/json_text.h"
#include "platform/ui_post.h"
#include "platform/uri_launch.h"
#include "shell/glib_ptr.h"

namespace qm {
namespace {

using UserScriptPtr = std::unique_ptr<WebKitUserScript, Releaser<&webkit_user_script_unref>>;
using AppInfoPtr = std::unique_ptr<WebKitApplicationInfo, Releaser<&webkit_application_info_unref>>;
using ReplyPtr =
    std::unique_ptr<WebKitScriptMessageReply, Releaser<&webkit_script_message_reply_unref>>;

// The same name is spelled out in the bridge script (messageHandlers.quillmar) and in the detail
// of the script-message signal in create_window. All three must change together, or messages no
// longer reach the handler.
constexpr const char* kChannel = "quillmar";
constexpr std::string_view kRefused = "message refused: not from the application page";

// The bridge global, injected at document start into the top frame only.
// Every message carries the launch token, so frames that did not get this
// script cannot be taken for the page.
constexpr std::string_view kBridgeScript = R"JS((() => {
  "use strict";
  if (window !== window.top || window.__QUILLMAR__) return;
  const channel = window.webkit.messageHandlers.quillmar;
  const token = "@TOKEN@";
  const listeners = new Map();
  let nextId = 1;
  const noop = () => {};
  const post = (message) => channel.postMessage(JSON.stringify(Object.assign({ token }, message)));
  // Answers come as JSON text: one string crosses from the host, and the
  // page builds its objects with its own fast reader.
  const read = (text) => {
    const reply = typeof text === "string" ? JSON.parse(text) : null;
    if (reply && reply.ok) return reply;
    throw reply && typeof reply.error === "string" ? reply.error : "no answer from the host";
  };
  // A long list comes with its first rows and a ticket for the rest, asked
  // for piece by piece with a few requests on their way at a time, so the
  // trips overlap.
  //
  // Pieces that keep arriving would keep the window from drawing (the
  // answers are taken before a frame), so while a window that can be seen
  // has drawn nothing for `framePause` ms, the next piece waits for a frame,
  // or for `framePause` at most.
  const framePause = 10;
  const drawnFrame = () =>
    new Promise((resolve) => {
      requestAnimationFrame(resolve);
      setTimeout(resolve, framePause);
    });
  let collecting = 0;
  const collect = async (rows, { ticket, count }) => {
    collecting++;
    let drawn = performance.now();
    let watching = true;
    const watch = () => {
      if (watching) requestAnimationFrame(() => ((drawn = performance.now()), watch()));
    };
    watch();
    try {
      const asked = [];
      const ask = () => {
        if (asked.length === count) return;
        const piece = post({ piece: String(ticket) });
        piece.catch(noop);
        asked.push(piece);
      };
      for (let i = 0; i < 3; i++) ask();
      for (let i = 0; i < count; i++) {
        const text = await asked[i];
        ask();
        if (document.visibilityState === "visible" && performance.now() - drawn > framePause) {
          await drawnFrame();
        }
        for (const row of read(text).value) rows.push(row);
      }
      return rows;
    } finally {
      watching = false;
      collecting--;
    }
  };
  // Answers are handed on in the order they arrived, also while a long one
  // is still being collected, and events wait behind such an answer.
  let delivering = Promise.resolve();
  const inOrder = (work) => {
    work.catch(noop);
    const done = delivering.then(() => work);
    delivering = done.then(noop, noop);
    return done;
  };
  const answer = async (text) => {
    const reply = read(text);
    return reply.more ? collect(reply.value, reply.more) : reply.value;
  };
  const send = (message) => post(message).then((text) => inOrder(answer(text)));
  const orEmpty = (args) => (args === undefined || args === null ? {} : args);
  const invoke = (cmd, args) => send({ cmd: String(cmd), args: orEmpty(args) });
  const service = (name, op, args) =>
    send({ service: String(name), op: String(op), args: orEmpty(args) });
  const listen = async (event, handler) => {
    await service("event", "listen", { event: String(event) });
    const id = nextId++;
    if (!listeners.has(event)) listeners.set(event, new Map());
    listeners.get(event).set(id, handler);
    return () => {
      const set = listeners.get(event);
      if (set) set.delete(id);
      service("event", "unlisten", { event: String(event), id }).catch(() => {});
    };
  };
  const dispatch = (event, payload) => {
    const set = listeners.get(event);
    if (!set) return;
    for (const [id, handler] of Array.from(set)) {
      try { handler({ event, id, payload }); } catch (e) { console.error(e); }
    }
  };
  const emit = (event, payload) => {
    if (collecting > 0) inOrder(Promise.resolve()).then(() => dispatch(event, payload));
    else dispatch(event, payload);
  };
  Object.defineProperty(window, "__QUILLMAR__", {
    value: Object.freeze({ invoke, listen, service, __emit: emit }),
    writable: false, configurable: false, enumerable: false,
  });
})();)JS";

// Joins four 32-bit values, each padded with zeros to eight hex digits, so the result is always 32
// characters: a draw of 0x1f gives 0000001f. Hex digits need no escaping inside the quoted
// JavaScript string that receives them.
std::string random_token() {
  std::random_device rd;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", rd(), rd(), rd(), rd());
}

// substr clamps its length, so a text shorter than the prefix compares unequal instead of reading
// past its end.
bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// A link leaving the page: only web, mail and telephone addresses are
// handed on.
void open_externally(const std::string& uri) {
  if (!(starts_with(uri, "https://") || starts_with(uri, "http://") ||
        starts_with(uri, "mailto:") || starts_with(uri, "tel:"))) {
    // Other schemes, such as file:, are dropped without a message.
    return;
  }
  // No caller waits for the outcome of a followed link, so a failure is only written to stderr.
  if (auto opened = launch_default_for_uri(uri); !opened.ok()) {
    fmt::print(stderr, "⚠️ Could not open {}: {}\n", uri, opened.error());
  }
}

// Hands the answer's JSON text to the page as one string. GTK main thread
// only; the text was written on the thread that produced the answer.
//
// The text goes in as bytes with their length: that way JavaScriptCore takes
// an all-ASCII text (most answers) over with one copy, where a C string is
// first widened to UTF-16 in full and then narrowed again, some milliseconds
// per megabyte on the window's thread. The page gets the same string.
void reply_with(JSCContext* context, WebKitScriptMessageReply* reply, const std::string& text) {
  // These bytes only borrow the buffer of the text, so the text has to stay alive and unchanged
  // until the JavaScript value has been made from it.
  const GBytesPtr bytes(g_bytes_new_static(text.data(), text.size()));
  const GObjectPtr<JSCValue> value(jsc_value_new_string_from_bytes(context, bytes.get()));
  webkit_script_message_reply_return_value(reply, value.get());
}

// The page's answer still to be given: the reply and the JavaScript context
// it belongs to, kept while a command runs on any thread. WebKit objects
// live on the GTK main thread, so whichever thread lets go of the last copy,
// the references are dropped there.
struct PendingReply {
  GObjectPtr<JSCContext> context;
  ReplyPtr reply;
};

// The signal handler gets both objects as borrowed pointers, so own references are taken here to
// keep them usable after it returns. The custom deleter does not delete at once but posts the
// delete to the GTK main thread, which lets the inbox thread or a command's thread drop the last
// copy.
std::shared_ptr<PendingReply> keep_reply(JSCContext* context, WebKitScriptMessageReply* reply) {
  return std::shared_ptr<PendingReply>(
      new PendingReply{GObjectPtr<JSCContext>(static_cast<JSCContext*>(g_object_ref(context))),
                       ReplyPtr(webkit_script_message_reply_ref(reply))},
      [](PendingReply* pending) { ui::post([pending]() { delete pending; }); });
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer) {
  const std::string uri = webkit_uri_scheme_request_get_uri(request);
  // The slash closes the host part. Without it, an address whose host merely begins with ours
  // would pass the prefix test.
  const std::string ours = std::string(kPageOrigin) + "/";
  auto asset = starts_with(uri, ours) ? lookup_asset(webkit_uri_scheme_request_get_path(request))
                                      : std::nullopt;
  if (!asset) {
    // A request has to be finished on every path, since the load that made it would otherwise wait
    // on. A foreign address and an unknown asset get the same error.
    const GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  const auto size = static_cast<gint64>(asset->bytes.size());
  // g_bytes_new copies the asset, so the stream can still be read after this function has returned
  // and the local lookup result is gone.
  const GBytesPtr bytes(g_bytes_new(asset->bytes.data(), asset->bytes.size()));
  const GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  const GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_content_type(response.get(), asset->mime.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void on_script_message(WebKitUserContentManager*, JSCValue* message,
                       WebKitScriptMessageReply* reply, gpointer self) {
  // The context belongs to the message and is borrowed here; on_message takes its own reference
  // through keep_reply.
  JSCContext* context = jsc_value_get_context(message);
  // Our bridge always sends text; anything else did not come from it.
  if (!jsc_value_is_string(message)) {
    return reply_with(context, reply, reply_text(Error{std::string(kRefused)}));
  }
  const GCharPtr text(jsc_value_to_string(message));
  static_cast<WebviewShell*>(self)->on_message(text ? text.get() : "", context, reply);
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer self) {
  // FALSE leaves response decisions to WebKit's default handling. This test also has to come
  // before the cast below, because a response decision is not a navigation decision.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const std::string uri = webkit_uri_request_get_uri(request);
  auto* shell = static_cast<WebviewShell*>(self);
  // Frames may show bytes our page itself made into a blob (a document
  // preview in a sandboxed frame); such a top-level page is never taken for
  // ours by the message channel.
  const bool own_blob = starts_with(uri, std::string("blob:") + kPageOrigin + "/");
  // Only a navigation inside an existing frame can be let through. A request for a new window
  // fails this test even when its address is our own, so no second view is created.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      (shell->allows_navigation_to(uri) || own_blob)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // Another origin, or a new window: never inside our window. A link the
  // user followed goes to the system browser.
  if (webkit_navigation_action_is_user_gesture(action) ||
      type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // A navigation started by script without a user gesture does not get here, unless it asks for
    // a new window; it is just ignored below. The address still has to pass the scheme list in
    // open_externally.
    open_externally(uri);
  }
  // TRUE tells WebKit that the decision has been made here, so its default handling does not run
  // after the ignore.
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// A page that is left never collects the rest of its long answers.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // The load start is the moment to clear: the page that held the tickets is going, and the next
  // page has not yet asked for anything. A request for a dropped piece is answered with an error
  // by read_message.
  if (event == WEBKIT_LOAD_STARTED) static_cast<WebviewShell*>(self)->drop_held_answers();
}

// Hands the automation session the window's existing view instead of making a new one, so the
// driver works on the real application page. The view has to be created with
// is-controlled-by-automation set, as create_window does when the option is on.
WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer self) {
  return static_cast<WebviewShell*>(self)->view();
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  const auto& d = static_cast<WebviewShell*>(self)->description();
  const AppInfoPtr info(webkit_application_info_new());
  webkit_application_info_set_name(info.get(), d.product_name.c_str());
  webkit_application_info_set_version(info.get(), static_cast<guint64>(d.semver.major),
                                      static_cast<guint64>(d.semver.minor),
                                      static_cast<guint64>(d.semver.patch));
  webkit_automation_session_set_application_info(session, info.get());
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), self);
}

}  // namespace

// The description, app handle and dispatcher are kept as references, so their owners must keep
// them alive longer than the shell. The token is drawn once here and stays the same for every page
// load of this shell.
WebviewShell::WebviewShell(const AppDescription& description, const AppHandle& app,
                           Dispatcher& dispatcher, ShellOptions options)
    : description_(description),
      app_(app),
      dispatcher_(dispatcher),
      options_(options),
      token_(random_token()) {}

std::string WebviewShell::bridge_script() const {
  std::string script(kBridgeScript);
  // The placeholder @TOKEN@ is 7 characters long, which is the count given to replace. It must be
  // present in the script: if find returned npos, replace would throw std::out_of_range.
  script.replace(script.find("@TOKEN@"), 7, token_);
  return script;
}

// Serves two purposes: on_decide_policy asks it whether a frame may go to an address, and
// on_message asks it whether the page on show may send messages. Widening it therefore widens
// both. That is why blob addresses are admitted in the policy handler and not here.
bool WebviewShell::allows_navigation_to(const std::string& uri) const {
  if (starts_with(uri, std::string(kPageOrigin) + "/") || uri == "about:blank") return true;
  return description_.development && starts_with(uri, kDevelopmentUrl);
}

void WebviewShell::on_message(std::string text, JSCContext* context,
                              WebKitScriptMessageReply* reply) {
  // Only the page the window shows is read here; reading the message and
  // running the command happen on the inbox thread, so a long list or a
  // large save never holds up the window. One thread keeps every call in
  // the order the page sent it.
  const char* current = webkit_web_view_get_uri(view_);
  const bool our_page = current != nullptr && allows_navigation_to(current);
  // The address check is done before posting because the view may only be touched on this thread;
  // the inbox task gets just the resulting bool. It thus describes the page shown when the message
  // arrived, not the one shown when the task runs.
  asio::post(inbox_, [this, our_page, text = std::move(text),
                      pending = keep_reply(context, reply)]() mutable {
    // The reply is held through a shared_ptr because std::function needs a copyable callable, and
    // this one is copied into both the general and the list responder. The inner lambda keeps its
    // own copy until the text has been handed over on the GTK main thread.
    SendText send = [pending = std::move(pending)](std::string body) {
      ui::post([pending, body = std::move(body)]() {
        reply_with(pending->context.get(), pending->reply.get(), body);
      });
    };
    // The text is built on whichever thread calls respond, while a page load clears pieces_ on the
    // GTK main thread. ReplyPieces is therefore entered from more than one thread.
    Respond respond = [this, send](Result<OJson> result) { send(pieces_.answer(result)); };
    read_message(our_page, std::move(text), std::move(respond), send);
  });
}

void WebviewShell::read_message(bool our_page, std::string text, Respond respond,
                                const SendText& send_text) {
  // The parser refuses an escaped surrogate that has no partner, which would cost the whole
  // message, so those are replaced first. With exceptions switched off, bad JSON comes back as a
  // discarded value and is answered below.
  Json message = Json::parse(replace_lone_surrogates(std::move(text)), nullptr, false);
  if (message.is_discarded() || !message.is_object()) {
    return respond(Error{"malformed message: not a JSON object"});
  }
  const auto token = message.find("token");
  // Both the address on show and the token have to match. If either fails, the command, service
  // and piece tests below all come out false and the message ends in the refusal.
  const bool ours = our_page && token != message.end() && token->is_string() &&
                    token->get_ref<const std::string&>() == token_;
  // contains comes before the brackets because operator[] on a non-const object would insert a
  // null for a missing key.
  const bool is_command = ours && message.contains("cmd") && message["cmd"].is_string();
  const bool is_service = ours && message.contains("service") && message["service"].is_string() &&
                          message.contains("op") && message["op"].is_string();
  // The bridge sends the same ticket for each piece, with no index, so pieces are told apart only
  // by the order in which requests arrive. For a count of 5 it asks for three at once and for one
  // more after each of the first two arrivals. Running these requests on more than one inbox
  // thread could mix up the rows.
  const auto piece = ours ? message.find("piece") : message.end();
  if (piece != message.end() && piece->is_string()) {
    // The next piece of a long list answered earlier.
    auto rows = pieces_.take(piece->get_ref<const std::string&>());
    if (!rows) return respond(Error{"the rest of this answer is no longer held"});
    // Goes out through send_text and not respond, since a piece is already JSON text and must not
    // pass through pieces_.answer again.
    return send_text(ok_reply(*rows));
  }
  if (!is_command && !is_service) {
    return respond(Error{std::string(kRefused)});
  }
  // A message without arguments gets an empty object, so handlers can look up keys without first
  // testing for a missing value.
  Json args = message.contains("args") ? std::move(message["args"]) : Json::object();
  // A message that carries both a service with its op and a cmd is treated as a service call.
  if (is_service) {
    // Desktop services open dialogs and touch the window: GTK main thread.
    ServiceCall call{message["service"].get<std::string>(), message["op"].get<std::string>(),
                     description_.window.label, std::move(args)};
    // services_ is read when the posted task runs, not now. A call made while no services are set
    // still gets an error, so the page's promise does not stay open.
    ui::post([this, call = std::move(call), respond = std::move(respond)]() mutable {
      if (services_ == nullptr) return respond(Error{"desktop services are not available"});
      services_->call(call, /*from_own_page=*/true, std::move(respond));
    });
    return;
  }
  Call call;
  call.name = message["cmd"].get<std::string>();
  call.args = std::move(args);
  call.respond = std::move(respond);
  // send_text is captured by value. The parameter refers to a local of the inbox task, and a
  // command may answer after that task has ended.
  call.respond_list = [this, send_text](Result<ListText> list) {
    send_text(pieces_.answer(list));
  };
  // A false return means that no command has this name, and the answer is then given here. This
  // relies on dispatch leaving call.respond and call.name intact in that case.
  if (!dispatcher_.dispatch(call)) {
    call.respond(Error{unknown_command_text(call.name)});
  }
}

// The event name and payload are dumped as JSON, which also serves as JavaScript source: tick with
// {"n":1} becomes __emit("tick", {"n":1}). The guard in front makes the script do nothing on a
// page without the bridge. Bytes in the payload that are not valid UTF-8 are replaced instead of
// making dump throw. Success means only that the script was queued.
Result<void> WebviewShell::emit(const std::string& event, const OJson& payload) {
  const std::string script =
      fmt::format("window.__QUILLMAR__ && window.__QUILLMAR__.__emit({}, {});",
                  OJson(event).dump(), payload.dump(-1, ' ', false, OJson::error_handler_t::replace));
  ui::post([this, script]() {
    // Tested inside the posted task because view_ belongs to the GTK main thread. It is null
    // before create_window and again once the main loop has ended, and such events are dropped.
    if (view_ == nullptr) return;
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
  });
  return {};
}

void WebviewShell::create_window() {
  const WindowSpec& w = description_.window;
  auto data_dir = app_.data_dir();
  GObjectPtr<WebKitWebsiteDataManager> data_manager;
  if (data_dir.ok()) {
    // localStorage and the view's caches live under the data directory, so
    // the page's session and settings survive a restart.
    std::error_code ec;
    // The overloads taking an error_code do not throw, so a directory that cannot be created or
    // changed does not keep the window from opening.
    std::filesystem::create_directories(data_dir.value(), ec);
    // owner_all replaces the former mode with 0700, on each start, so other users of the machine
    // cannot look into the session data.
    std::filesystem::permissions(data_dir.value(), std::filesystem::perms::owner_all, ec);
    const auto web = data_dir.value() / "webview";
    data_manager.reset(
        webkit_website_data_manager_new("base-data-directory", (web / "data").c_str(),
                                        "base-cache-directory", (web / "cache").c_str(), nullptr));
  } else {
    // Without a data directory the page still runs, but its storage lives in memory and is gone
    // when the application closes.
    data_manager.reset(webkit_website_data_manager_new_ephemeral());
  }
  context_.reset(webkit_web_context_new_with_website_data_manager(data_manager.get()));
  WebKitWebContext* context = context_.get();

  webkit_web_context_register_uri_scheme(context, kPageScheme, on_scheme_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Pages from a custom scheme do not count as a secure context by default, and some web features
  // are offered only in one. The CORS registration below likewise lets cross-origin requests
  // address this scheme.
  webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  const GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), kChannel,
                                                                         nullptr);
  g_signal_connect(content.get(), "script-message-with-reply-received::quillmar",
                   G_CALLBACK(on_script_message), this);
  const std::string script = bridge_script();
  // Both address lists are null, so the script goes into any page loaded in the top frame. Which
  // pages get that far is settled by on_decide_policy, and whose messages count by on_message.
  const UserScriptPtr user_script(
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  webkit_user_content_manager_add_script(content.get(), user_script.get());

  const GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_enable_developer_extras(settings.get(), w.developer_tools ? TRUE : FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);

  // The window takes the view (a floating reference) when the view is added.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "user-content-manager", content.get(), "settings",
                                       settings.get(), "is-controlled-by-automation",
                                       options_.automation ? TRUE : FALSE, nullptr));
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), w.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), w.width, w.height);
  GdkGeometry hints{};
  hints.min_width = w.min_width;
  hints.min_height = w.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window_), w.resizable ? TRUE : FALSE);
  gtk_window_set_decorated(GTK_WINDOW(window_), w.decorated ? TRUE : FALSE);
  // The pixbuf does not copy the pixels, so they must stay alive in the description for as long as
  // the icon is in use. At 32 by 32 with 4 bytes per pixel, a row takes 128 bytes and the array
  // has to hold 4096.
  const GObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new_from_data(description_.window_icon_rgba.data(),
                                                            GDK_COLORSPACE_RGB, TRUE, 8, 32, 32,
                                                            32 * 4, nullptr, nullptr));
  gtk_window_set_icon(GTK_WINDOW(window_), icon.get());
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  // Closing the window ends gtk_main, which lets run return.
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { gtk_main_quit(); }),
                   nullptr);
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  // Loading comes last, so the first navigation already meets the policy handler, the scheme and
  // the bridge script.
  webkit_web_view_load_uri(view_, description_.entry_url.c_str());
}

namespace {

// Filters of the page's dialogs: [{name, extensions: ["pdf"] or ["*"]}].
void add_filters(GtkFileChooser* chooser, const Json& options) {
  if (!options.contains("filters") || !options["filters"].is_array()) return;
  for (const auto& f : options["filters"]) {
    // Entries that are not objects, and extensions that are not strings, are skipped, and the
    // remaining ones still take effect.
    if (!f.is_object()) continue;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.value("name", "").c_str());
    if (f.contains("extensions") && f["extensions"].is_array()) {
      for (const auto& ext : f["extensions"]) {
        if (!ext.is_string()) continue;
        const std::string e = ext.get<std::string>();
        // An extension becomes a glob pattern, so pdf turns into *.pdf, while a lone * is kept as
        // it is and matches every file.
        gtk_file_filter_add_pattern(filter, e == "*" ? "*" : ("*." + e).c_str());
      }
    }
    gtk_file_chooser_add_filter(chooser, filter);  // takes the reference
  }
}

// A shown dialog and what its answer does; released, the dialog with it,
// once the answer has been handled.
struct DialogJob {
  // A native file chooser is not owned by its parent window. This reference is what keeps it alive
  // while it is on screen.
  GObjectPtr<GtkFileChooserNative> dialog;
  std::function<void(GtkNativeDialog*, gint)> on_response;
};

// Returns as soon as the dialog is shown; the answer comes later from the main loop. Ownership of
// the job passes to the signal as a raw pointer, so the plain dialog pointer is taken out before
// the job is released.
void run_native_dialog(GObjectPtr<GtkFileChooserNative> dialog,
                       std::function<void(GtkNativeDialog*, gint)> fn) {
  auto job = std::make_unique<DialogJob>(DialogJob{std::move(dialog), std::move(fn)});
  GtkNativeDialog* shown = GTK_NATIVE_DIALOG(job->dialog.get());
  // The response handler takes the job back.
  g_signal_connect(shown, "response",
                   G_CALLBACK(+[](GtkNativeDialog* d, gint response, gpointer data) {
                     // The job is freed when this handler ends, after on_response has returned, so
                     // the dialog is still valid inside the callback. The handler may run only
                     // once for each job.
                     const std::unique_ptr<DialogJob> answered(static_cast<DialogJob*>(data));
                     answered->on_response(d, response);
                   }),
                   job.release());
  gtk_native_dialog_show(shown);
}

}  // namespace

void WebviewShell::save_dialog(const Json& options,
                               std::function<void(std::optional<std::string>)> done) {
  GObjectPtr<GtkFileChooserNative> dialog(gtk_file_chooser_native_new(
      nullptr, GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr));
  auto* chooser = GTK_FILE_CHOOSER(dialog.get());
  // GTK asks the user before an existing file is chosen, so the caller receives a path only after
  // that consent.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_create_folders(chooser, options.value("canCreateDirectories", false));
  const std::string proposed = options.value("defaultPath", "");
  if (!proposed.empty()) {
    const std::filesystem::path p(proposed);
    // /tmp/out/report.pdf opens the folder /tmp/out with report.pdf as the name. A bare report.pdf
    // has no parent path, so the folder is left to the chooser.
    if (p.has_parent_path()) {
      gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
    }
    gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
  }
  add_filters(chooser, options);
  run_native_dialog(std::move(dialog), [done = std::move(done)](GtkNativeDialog* d, gint response) {
    if (response != GTK_RESPONSE_ACCEPT) return done(std::nullopt);
    const GCharPtr name(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d)));
    std::optional<std::string> path;
    // The chooser gives null for a choice without a local path. The caller then gets an empty
    // optional, just as after a cancel.
    if (name) path = name.get();
    done(path);
  });
}

// The answer's shape depends on the multiple option: an array of paths when it is set, otherwise a
// single path string. A cancelled dialog answers null in both cases.
void WebviewShell::open_dialog(const Json& options, Respond done) {
  const bool directory = options.value("directory", false);
  const bool multiple = options.value("multiple", false);
  GObjectPtr<GtkFileChooserNative> dialog(gtk_file_chooser_native_new(
      nullptr, GTK_WINDOW(window_),
      directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr,
      nullptr));
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog.get()), multiple);
  add_filters(GTK_FILE_CHOOSER(dialog.get()), options);
  run_native_dialog(
      std::move(dialog), [done = std::move(done), multiple](GtkNativeDialog* d, gint response) {
        if (response != GTK_RESPONSE_ACCEPT) return done(OJson(nullptr));
        OJson paths = OJson::array();
        // The list owns its strings and frees them at the end of the callback; push_back copies
        // each one into the JSON array before that.
        const GStringListPtr names(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(d)));
        for (GSList* n = names.get(); n != nullptr; n = n->next) {
          paths.push_back(static_cast<char*>(n->data));
        }
        // front may not be called on an empty array, so a choice without any local path is
        // answered with null.
        if (!multiple) return done(paths.empty() ? OJson(nullptr) : paths.front());
        done(paths);
      });
}

void WebviewShell::message_dialog(const Json& options, Respond done) {
  const std::string text = options.value("message", "");
  const std::string kind = options.value("kind", "info");
  // A kind other than error or warning, or none at all, is shown as information.
  const GtkMessageType type = kind == "error"     ? GTK_MESSAGE_ERROR
                              : kind == "warning" ? GTK_MESSAGE_WARNING
                                                  : GTK_MESSAGE_INFO;
  // The text goes through a %s format because the function reads this argument like printf; a
  // message such as 50% done would otherwise be taken for a format.
  GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(window_), GTK_DIALOG_MODAL, type,
                                             GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), options.value("title", description_.product_name).c_str());
  // The dialog is modal to the window but does not block this function, so the responder moves to
  // the heap to outlive the call.
  auto job = std::make_unique<Respond>(std::move(done));
  // The response handler takes the responder back.
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint, gpointer data) {
                     // Closing the dialog without pressing OK also emits a response, so the page
                     // gets its null answer either way. The responder is freed before the widget
                     // is destroyed.
                     std::unique_ptr<Respond> respond(static_cast<Respond*>(data));
                     (*respond)(OJson(nullptr));
                     respond.reset();
                     gtk_widget_destroy(GTK_WIDGET(d));
                   }),
                   job.release());
  gtk_widget_show(dialog);
}

Result<void> WebviewShell::open_uri(const std::string& uri) { return launch_default_for_uri(uri); }

std::string WebviewShell::shell_version() const {
  // These calls report the library loaded at run time, which can differ from the one the program
  // was built against.
  return fmt::format("WebKitGTK {}.{}.{}", webkit_get_major_version(), webkit_get_minor_version(),
                     webkit_get_micro_version());
}

// Must be called on the GTK main thread, with GTK already initialised. Services should be set
// beforehand, as service calls made without them are answered with an error.
int WebviewShell::run() {
  create_window();
  gtk_main();
  // The view was destroyed together with the window, so the pointer is cleared. An emit that is
  // still queued or comes later then finds null and does nothing.
  view_ = nullptr;
  return 0;
}

}  // namespace qm
