// The application description: who the application is and the one window it
// opens. Fixed at build time; built once at start-up on its own thread and
// read-only afterwards.
#pragma once

#include <span>
#include <string>

namespace qm {

inline constexpr const char* kProductName = "Quillmar Restaurant Management";
inline constexpr const char* kVersion = "1.0.80";
inline constexpr const char* kPackageDescription = "Quillmar Restaurant Management System";

/// The page's origin: the custom scheme and host the embedded assets are
/// served under.
inline constexpr const char* kPageScheme = "quillmar";
inline constexpr const char* kPageHost = "app.localhost";
inline constexpr const char* kPageOrigin = "quillmar://app.localhost";
inline constexpr const char* kPageEntry = "quillmar://app.localhost/index.html";
/// Where a development build loads the page from instead.
inline constexpr const char* kDevelopmentUrl = "http://localhost:3000/";

struct SemanticVersion {
  int major = 0, minor = 0, patch = 0;
};

/// Parses "MAJOR.MINOR.PATCH"; throws std::invalid_argument otherwise.
SemanticVersion parse_semantic_version(const std::string& text);

struct WindowSpec {
  std::string label = "main";
  std::string title = kProductName;
  int width = 1400, height = 900;
  int min_width = 1000, min_height = 700;
  bool resizable = true;
  bool decorated = true;
  bool zoom_hotkeys = false;
  bool developer_tools = false;  // on only in development builds
};

struct AppDescription {
  std::string product_name = kProductName;
  std::string version = kVersion;
  SemanticVersion semver;
  std::string identifier;
  std::string description = kPackageDescription;
  std::string authors = "Quillmar team <support@quillmar.example>";
  WindowSpec window;
  bool development = false;
  /// The page's entry address: the embedded page, or the development
  /// server in a development build.
  std::string entry_url;
  std::span<const unsigned char> window_icon_rgba;  // 32x32 RGBA
};

/// Builds the description; throws when a fixed value does not parse, which
/// start-up treats as fatal.
AppDescription build_description();

/// Start-up's form: builds the description on a thread of its own with an
/// 8 MiB stack (named "qm-description") and waits for it. A throw ends the
/// process with code 101 after its log line; a thread that cannot be made
/// aborts it.
AppDescription build_description_on_own_thread();

}  // namespace qm
