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

#include <functional>
#include <string>

#include "app/description.h"
#include "bridge/dispatcher.h"
#include "bridge/json.h"
#include "bridge/result.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _JSCContext JSCContext;
typedef struct _WebKitScriptMessageReply WebKitScriptMessageReply;

namespace qm {

struct ShellOptions {
  bool automation = false;  // let WebKitWebDriver drive the window
};

class WebviewShell {
 public:
  WebviewShell(const AppDescription& description, const AppHandle& app, Dispatcher& dispatcher,
               ShellOptions options);
  WebviewShell(const WebviewShell&) = delete;
  WebviewShell& operator=(const WebviewShell&) = delete;

  /// Creates the window and loads the page; returns when the window closes.
  int run();

  /// Sends an event to the page's listeners; safe from any thread.
  Result<void> emit(const std::string& event, const OJson& payload);

  /// Handles one message from the page (public for the C callbacks).
  void on_message(const std::string& text, JSCContext* context, WebKitScriptMessageReply* reply);
  bool allows_navigation_to(const std::string& uri) const;
  WebKitWebView* view() const { return view_; }
  const AppDescription& description() const { return description_; }

 private:
  void create_window();
  std::string bridge_script() const;

  const AppDescription& description_;
  const AppHandle& app_;
  Dispatcher& dispatcher_;
  ShellOptions options_;
  std::string token_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebKitWebContext* context_ = nullptr;
};

}  // namespace qm
