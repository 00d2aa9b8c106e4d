// The X display's top-level windows over XCB. Requests are sent in batches
// and their replies collected after, so a desktop of many windows costs a few
// round trips; every property is read with a cap on its length.
#include "platform/linux/X11Windows.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace bv {
namespace {

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// How much is read: the client list, a title, and the windows looked at below each one.
constexpr uint32_t kMaxClients = 4096;
constexpr uint32_t kMaxTitleBytes = 1024;
constexpr int kMaxNamedBelow = 64;
constexpr int kNamesDepth = 4;
constexpr int kStateDepth = 3;

struct Property {
  xcb_atom_t type = XCB_NONE;
  uint8_t format = 0;
  QByteArray value;

  // The 32-bit values of the property (windows, numbers).
  int count32() const { return format == 32 ? static_cast<int>(value.size() / 4) : 0; }
  quint32 at32(int i) const {
    quint32 v = 0;
    std::memcpy(&v, value.constData() + 4 * i, 4);
    return v;
  }
};

class Reader {
 public:
  Reader(xcb_connection_t* c, xcb_window_t root) : c_(c), root_(root) {
    clientList_ = atom("_NET_CLIENT_LIST");
    wmCheck_ = atom("_NET_SUPPORTING_WM_CHECK");
    netName_ = atom("_NET_WM_NAME");
    pid_ = atom("_NET_WM_PID");
    wmState_ = atom("WM_STATE");
    utf8_ = atom("UTF8_STRING");
  }

  std::vector<X11Window> topLevels() {
    std::vector<xcb_window_t> ids = managerClients();
    if (ids.empty()) ids = clientsInTree();
    std::vector<X11Window> windows;
    const std::vector<QString> titles = this->titles(ids);
    const auto pids = properties(ids, pid_, 4);
    for (size_t i = 0; i < ids.size(); ++i) {
      X11Window w;
      w.id = ids[i];
      w.title = titles[i];
      if (pids[i] && pids[i]->count32() > 0) w.processId = pids[i]->at32(0);
      w.names = namesBelow(ids[i]);
      windows.push_back(std::move(w));
    }
    return windows;
  }

 private:
  xcb_atom_t atom(const char* name) {
    const auto cookie = xcb_intern_atom(c_, 1, static_cast<uint16_t>(strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c_, cookie, nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }

  // One property of each window (any type), at most maxBytes of it; nullopt where the
  // window has none or is gone.
  std::vector<std::optional<Property>> properties(const std::vector<xcb_window_t>& windows,
                                                  xcb_atom_t property, uint32_t maxBytes) {
    std::vector<std::optional<Property>> out(windows.size());
    if (property == XCB_ATOM_NONE) return out;
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t w : windows)
      cookies.push_back(
          xcb_get_property(c_, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, (maxBytes + 3) / 4));
    for (size_t i = 0; i < windows.size(); ++i) {
      xcb_generic_error_t* error = nullptr;
      Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c_, cookies[i], &error));
      std::free(error);
      if (!r || r->type == XCB_NONE) continue;
      const int length = xcb_get_property_value_length(r.get());
      if (length < 0) continue;
      Property p;
      p.type = r->type;
      p.format = r->format;
      p.value = QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())),
                           qMin<int>(length, static_cast<int>(maxBytes)));
      out[i] = std::move(p);
    }
    return out;
  }

  QString text(const Property& p) const {
    QByteArray bytes = p.value;
    const int end = bytes.indexOf('\0');
    if (end >= 0) bytes.truncate(end);
    if (p.type == utf8_) return QString::fromUtf8(bytes);
    return QString::fromLatin1(bytes);  // STRING, and the ASCII of COMPOUND_TEXT
  }

  std::vector<QString> titles(const std::vector<xcb_window_t>& windows) {
    std::vector<QString> out(windows.size());
    const auto net = properties(windows, netName_, kMaxTitleBytes);
    std::vector<xcb_window_t> rest;
    std::vector<size_t> restAt;
    for (size_t i = 0; i < windows.size(); ++i) {
      if (net[i] && net[i]->format == 8) out[i] = text(*net[i]);
      if (out[i].isEmpty()) {
        rest.push_back(windows[i]);
        restAt.push_back(i);
      }
    }
    const auto old = properties(rest, XCB_ATOM_WM_NAME, kMaxTitleBytes);
    for (size_t j = 0; j < rest.size(); ++j)
      if (old[j] && old[j]->format == 8) out[restAt[j]] = text(*old[j]);
    return out;
  }

  std::vector<std::vector<xcb_window_t>> children(const std::vector<xcb_window_t>& windows) {
    std::vector<xcb_query_tree_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t w : windows) cookies.push_back(xcb_query_tree(c_, w));
    std::vector<std::vector<xcb_window_t>> out(windows.size());
    for (size_t i = 0; i < windows.size(); ++i) {
      xcb_generic_error_t* error = nullptr;
      Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c_, cookies[i], &error));
      std::free(error);
      if (!r) continue;
      const xcb_window_t* first = xcb_query_tree_children(r.get());
      out[i].assign(first, first + xcb_query_tree_children_length(r.get()));
    }
    return out;
  }

  // The window manager's list, while the manager named on the root is alive (its check
  // window names itself): a list left by a manager that has gone is not taken.
  std::vector<xcb_window_t> managerClients() {
    const auto check = properties({root_}, wmCheck_, 4).front();
    if (!check || check->count32() < 1) return {};
    const xcb_window_t manager = check->at32(0);
    const auto self = properties({manager}, wmCheck_, 4).front();
    if (!self || self->count32() < 1 || self->at32(0) != manager) return {};
    const auto list = properties({root_}, clientList_, kMaxClients * 4).front();
    if (!list) return {};
    std::vector<xcb_window_t> ids;
    for (int i = 0; i < list->count32(); ++i) ids.push_back(list->at32(i));
    return ids;
  }

  // Without such a list: below each child of the root (top of the stack first), the
  // window that carries WM_STATE; when none does anywhere, the mapped children themselves.
  std::vector<xcb_window_t> clientsInTree() {
    std::vector<xcb_window_t> top = children({root_}).front();
    std::reverse(top.begin(), top.end());
    std::vector<xcb_window_t> found(top.size(), XCB_WINDOW_NONE);
    std::vector<xcb_window_t> level = top;
    std::vector<size_t> owner(top.size());
    for (size_t i = 0; i < top.size(); ++i) owner[i] = i;
    for (int depth = 0; depth <= kStateDepth && !level.empty(); ++depth) {
      const auto states = properties(level, wmState_, 4);
      std::vector<xcb_window_t> open;
      std::vector<size_t> openOwner;
      for (size_t i = 0; i < level.size(); ++i) {
        if (found[owner[i]] != XCB_WINDOW_NONE) continue;
        if (states[i]) {
          found[owner[i]] = level[i];
        } else {
          open.push_back(level[i]);
          openOwner.push_back(owner[i]);
        }
      }
      if (depth == kStateDepth) break;
      const auto below = children(open);
      level.clear();
      owner.clear();
      for (size_t i = 0; i < open.size(); ++i)
        if (found[openOwner[i]] == XCB_WINDOW_NONE)
          for (xcb_window_t w : below[i]) {
            level.push_back(w);
            owner.push_back(openOwner[i]);
          }
    }
    std::vector<xcb_window_t> clients;
    for (xcb_window_t w : found)
      if (w != XCB_WINDOW_NONE) clients.push_back(w);
    return clients.empty() ? mappedWindows(top) : clients;
  }

  std::vector<xcb_window_t> mappedWindows(const std::vector<xcb_window_t>& windows) {
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t w : windows) cookies.push_back(xcb_get_window_attributes(c_, w));
    std::vector<xcb_window_t> out;
    for (size_t i = 0; i < windows.size(); ++i) {
      xcb_generic_error_t* error = nullptr;
      Reply<xcb_get_window_attributes_reply_t> r(
          xcb_get_window_attributes_reply(c_, cookies[i], &error));
      std::free(error);
      if (r && r->map_state == XCB_MAP_STATE_VIEWABLE && !r->override_redirect &&
          r->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
        out.push_back(windows[i]);
    }
    return out;
  }

  // The titles of the windows below one window, level by level, a few levels deep.
  QStringList namesBelow(xcb_window_t window) {
    QStringList names;
    std::vector<xcb_window_t> level{window};
    int looked = 0;
    for (int depth = 0; depth < kNamesDepth && looked < kMaxNamedBelow; ++depth) {
      std::vector<xcb_window_t> next;
      for (const auto& kids : children(level))
        for (xcb_window_t w : kids)
          if (looked + static_cast<int>(next.size()) < kMaxNamedBelow) next.push_back(w);
      if (next.empty()) break;
      looked += static_cast<int>(next.size());
      for (const QString& t : titles(next))
        if (!t.isEmpty()) names << t;
      level = std::move(next);
    }
    return names;
  }

  xcb_connection_t* c_;
  xcb_window_t root_;
  xcb_atom_t clientList_, wmCheck_, netName_, pid_, wmState_, utf8_;
};

}  // namespace

std::optional<std::vector<X11Window>> readX11Windows() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return std::nullopt;
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return std::nullopt;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  std::optional<std::vector<X11Window>> windows;
  if (screens.rem > 0) windows = Reader(c, screens.data->root).topLevels();
  xcb_disconnect(c);
  return windows;
}

}  // namespace bv
