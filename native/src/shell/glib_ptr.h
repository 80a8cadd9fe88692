// Owners for the GLib, GTK and WebKit handles the shell creates: each is a
// std::unique_ptr whose deleter is the library's own release function, so
// a handle is released on every path out of the scope that made it.
//
// Thread-safety: a GTK or WebKit object is released on the thread that
// drops its owner, which for those objects must be the GTK main thread.
#pragma once

#include <glib-object.h>

#include <memory>

namespace qm {

/// A deleter calling `Release`, the library's release function for the
/// handle type.
template <auto Release>
struct Releaser {
  template <class T>
  void operator()(T* handle) const {
    Release(handle);
  }
};

/// Any GObject (a web context, a settings object, a stream, a pixbuf, …).
template <class T>
using GObjectPtr = std::unique_ptr<T, Releaser<&g_object_unref>>;
using GErrorPtr = std::unique_ptr<GError, Releaser<&g_error_free>>;
using GBytesPtr = std::unique_ptr<GBytes, Releaser<&g_bytes_unref>>;
/// A string GLib allocated (g_free).
using GCharPtr = std::unique_ptr<char, Releaser<&g_free>>;

/// A list of strings GLib allocated, released with its strings.
struct StringListRelease {
  void operator()(GSList* list) const { g_slist_free_full(list, g_free); }
};
using GStringListPtr = std::unique_ptr<GSList, StringListRelease>;

}  // namespace qm
