// WebviewShell: the one window with its WebKit view, the custom scheme that
// serves the embedded page, and the message channel of the bridge global
// `window.__QUILLMAR__`.
//
// Messages are accepted only from our own page (the top frame, carrying the
// per-launch token the injected script holds, while the view shows our
// origin); navigation to any other origin is refused and web addresses the
// user follows go to the system browser.
//
// Thread-safety: every method runs on the GTK main thread; `emit` may be
// called from any thread.
#pragma once

#include <asio/thread_pool.hpp>
#include <functional>
#include <string>

#include "bridge/dispatcher.h"
#include "core/description.h"
#include "core/json.h"
#include "core/result.h"
#include "desktop/desktop_services.h"
#include "shell/glib_ptr.h"
#include "shell/reply_pieces.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _JSCContext JSCContext;
typedef struct _WebKitScriptMessageReply WebKitScriptMessageReply;

namespace qm {

struct ShellOptions {
  bool automation = false;  // let WebKitWebDriver drive the window
};

class WebviewShell : public DesktopUi {
 public:
  WebviewShell(const AppDescription& description, const AppHandle& app, Dispatcher& dispatcher,
               ShellOptions options);
  WebviewShell(const WebviewShell&) = delete;
  WebviewShell& operator=(const WebviewShell&) = delete;

  /// The desktop services the page's service calls go to.
  void set_services(DesktopServices* services) { services_ = services; }

  /// Creates the window and loads the page; returns when the window closes.
  int run();

  // DesktopUi
  void save_dialog(const Json& options,
                   std::function<void(std::optional<std::string>)> done) override;
  void open_dialog(const Json& options, Respond done) override;
  void message_dialog(const Json& options, Respond done) override;
  Result<void> open_uri(const std::string& uri) override;
  std::string shell_version() const override;

  /// Sends an event to the page's listeners; safe from any thread.
  Result<void> emit(const std::string& event, const OJson& payload);

  /// Handles one message from the page (public for the C callbacks).
  void on_message(std::string text, JSCContext* context, WebKitScriptMessageReply* reply);
  bool allows_navigation_to(const std::string& uri) const;
  void drop_held_answers() { pieces_.clear(); }
  WebKitWebView* view() const { return view_; }
  const AppDescription& description() const { return description_; }

 private:
  void create_window();
  std::string bridge_script() const;
  using SendText = std::function<void(std::string)>;
  /// Reads one message on the inbox thread and hands it on; answers through
  /// `respond` whatever happens (`send_text` hands over an answer's text as
  /// it is).
  void read_message(bool our_page, std::string text, Respond respond, const SendText& send_text);

  const AppDescription& description_;
  const AppHandle& app_;
  Dispatcher& dispatcher_;
  DesktopServices* services_ = nullptr;
  ShellOptions options_;
  std::string token_;
  ReplyPieces pieces_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GObjectPtr<WebKitWebContext> context_;  // released after the window, with the shell
  // The page's messages are read, and in-dispatch commands run, here, one at
  // a time in arrival order. Declared last: stopped first when the shell goes.
  asio::thread_pool inbox_{1};
};

}  // namespace qm
