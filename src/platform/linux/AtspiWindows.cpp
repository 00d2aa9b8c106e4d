// Reading the accessibility bus with libatspi on a worker thread. The library
// keeps one state per process, so one walk runs at a time; every call to an
// application waits at most kCallTimeoutMs, and the walk checks its deadline
// before each one, so it ends soon after the time-out even when an
// application does not answer. The thread that waits is kept from its own
// event loop meanwhile (the library's connection is also served there).
#include "platform/linux/AtspiWindows.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace bv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCallTimeoutMs = 500;
// What is read of one window: nodes looked at, their depth, the children of one node, and
// the characters of one text (the capture keeps 254 of them).
constexpr int kMaxNodes = 3000;
constexpr int kMaxDepth = 40;
constexpr int kMaxChildren = 500;
constexpr int kMaxTextCharacters = 254;

template <class T>
struct Unref {
  void operator()(T* p) const {
    if (p) g_object_unref(p);
  }
};
template <class T>
using Ref = std::unique_ptr<T, Unref<T>>;

std::string taken(gchar* text) {
  std::string s = text ? text : "";
  g_free(text);
  return s;
}

// Whether the session bus has the accessibility bus, and whether it is switched on. The bus
// is only asked, never started.
void askSessionBus(AccessibleDesktop& d) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* session = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!session) {
    dbus_error_free(&error);
    return;
  }
  dbus_connection_set_exit_on_disconnect(session, FALSE);
  d.busRunning = dbus_bus_name_has_owner(session, "org.a11y.Bus", &error);
  dbus_error_free(&error);
  if (d.busRunning) {
    DBusMessage* ask = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                    "org.freedesktop.DBus.Properties", "Get");
    const char* iface = "org.a11y.Status";
    const char* property = "IsEnabled";
    dbus_message_append_args(ask, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &property,
                             DBUS_TYPE_INVALID);
    dbus_message_set_auto_start(ask, FALSE);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(session, ask, kCallTimeoutMs, &error);
    dbus_message_unref(ask);
    dbus_error_free(&error);
    DBusMessageIter it, variant;
    if (reply && dbus_message_iter_init(reply, &it) &&
        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
      dbus_message_iter_recurse(&it, &variant);
      if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
        dbus_bool_t on = FALSE;
        dbus_message_iter_get_basic(&variant, &on);
        d.enabled = on;
      }
    }
    if (reply) dbus_message_unref(reply);
  }
  dbus_connection_close(session);
  dbus_connection_unref(session);
}

bool isDocument(AtspiRole role) {
  switch (role) {
    case ATSPI_ROLE_DOCUMENT_FRAME:
    case ATSPI_ROLE_DOCUMENT_WEB:
    case ATSPI_ROLE_DOCUMENT_TEXT:
    case ATSPI_ROLE_DOCUMENT_EMAIL:
    case ATSPI_ROLE_DOCUMENT_PRESENTATION:
    case ATSPI_ROLE_DOCUMENT_SPREADSHEET:
      return true;
    default:
      return false;
  }
}

// Nodes whose children hold no address field: lists, tables, menus.
bool holdsOnlyItems(AtspiRole role) {
  switch (role) {
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_LIST_BOX:
    case ATSPI_ROLE_TABLE:
    case ATSPI_ROLE_TREE:
    case ATSPI_ROLE_TREE_TABLE:
    case ATSPI_ROLE_MENU_BAR:
    case ATSPI_ROLE_MENU:
    case ATSPI_ROLE_POPUP_MENU:
      return true;
    default:
      return false;
  }
}

class Walk {
 public:
  explicit Walk(Clock::time_point deadline) : deadline_(deadline) {}
  bool late() const { return Clock::now() >= deadline_; }

  void window(AtspiAccessible* frame, AccessibleWindow& into) {
    nodes_ = 0;
    into.title = taken(atspi_accessible_get_name(frame, nullptr));
    node(frame, 0, into);
  }

 private:
  void node(AtspiAccessible* a, int depth, AccessibleWindow& into) {
    if (late() || ++nodes_ > kMaxNodes) return;
    const AtspiRole role = atspi_accessible_get_role(a, nullptr);
    if (isDocument(role)) {
      document(a, into);
      return;  // the page's contents are not looked into
    }
    if (role == ATSPI_ROLE_ENTRY || role == ATSPI_ROLE_COMBO_BOX || role == ATSPI_ROLE_TEXT)
      text(a, role, into);
    if (depth >= kMaxDepth || holdsOnlyItems(role)) return;
    const int count = std::min(atspi_accessible_get_child_count(a, nullptr), kMaxChildren);
    for (int i = 0; i < count && !late(); ++i) {
      Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(a, i, nullptr));
      if (child) node(child.get(), depth + 1, into);
    }
  }

  void text(AtspiAccessible* a, AtspiRole role, AccessibleWindow& into) {
    std::string shown;
    if (Ref<AtspiText> t{atspi_accessible_get_text_iface(a)}) {
      const int count = atspi_text_get_character_count(t.get(), nullptr);
      if (count > 0)
        shown =
            taken(atspi_text_get_text(t.get(), 0, std::min(count, kMaxTextCharacters), nullptr));
    }
    if (shown.empty() && role == ATSPI_ROLE_COMBO_BOX)
      shown = taken(atspi_accessible_get_name(a, nullptr));
    if (!shown.empty()) into.texts.push_back(std::move(shown));
  }

  void document(AtspiAccessible* a, AccessibleWindow& into) {
    Ref<AtspiDocument> doc{atspi_accessible_get_document_iface(a)};
    if (!doc) return;
    for (const char* name : {"DocURL", "URI"}) {
      std::string address = taken(atspi_document_get_document_attribute_value(
          doc.get(), const_cast<gchar*>(name), nullptr));
      if (!address.empty()) {
        into.texts.push_back(std::move(address));
        return;
      }
      if (late()) return;
    }
  }

  Clock::time_point deadline_;
  int nodes_ = 0;
};

// The library, set up once; a failed start is undone so that a later walk may try again.
bool libraryReady() {
  static bool ready = false;
  if (ready) return true;
  if (atspi_init() != 0) {
    atspi_exit();
    return false;
  }
  atspi_set_timeout(kCallTimeoutMs, 0);  // no longer wait for programs that have just started
  ready = true;
  return true;
}

// What the worker has found; the waiting side takes it as it stands at the time-out.
struct Shared {
  std::mutex m;
  std::condition_variable changed;
  bool done = false;
  AccessibleDesktop found;
};

void walkBus(Shared& shared, Clock::time_point deadline, long skipProcessId) {
  AccessibleDesktop state;
  askSessionBus(state);
  {
    std::lock_guard lock(shared.m);
    shared.found.busRunning = state.busRunning;
    shared.found.enabled = state.enabled;
  }
  if (!state.busRunning || !libraryReady()) return;
  Walk walk(deadline);
  Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
  if (!desktop) return;
  atspi_accessible_clear_cache(desktop.get());  // read afresh: programs came and went
  const int apps = std::min(atspi_accessible_get_child_count(desktop.get(), nullptr), kMaxChildren);
  for (int i = 0; i < apps && !walk.late(); ++i) {
    Ref<AtspiAccessible> app(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
    if (!app) continue;
    const long pid = static_cast<long>(atspi_accessible_get_process_id(app.get(), nullptr));
    if (pid == skipProcessId) continue;
    const int windows =
        std::min(atspi_accessible_get_child_count(app.get(), nullptr), kMaxChildren);
    for (int w = 0; w < windows && !walk.late(); ++w) {
      Ref<AtspiAccessible> frame(atspi_accessible_get_child_at_index(app.get(), w, nullptr));
      if (!frame) continue;
      AccessibleWindow window;
      window.processId = pid;
      walk.window(frame.get(), window);
      std::lock_guard lock(shared.m);
      shared.found.windows.push_back(std::move(window));
    }
  }
}

std::atomic_bool walking{false};

}  // namespace

AccessibleDesktop readAccessibleWindows(std::chrono::milliseconds budget, long skipProcessId) {
  // A walk left running by an earlier time-out still holds the library.
  if (walking.exchange(true)) {
    AccessibleDesktop busy;
    busy.timedOut = true;
    return busy;
  }
  auto shared = std::make_shared<Shared>();
  const auto deadline = Clock::now() + budget;
  std::thread([shared, deadline, skipProcessId] {
    walkBus(*shared, deadline, skipProcessId);
    {
      std::lock_guard lock(shared->m);
      shared->found.timedOut = Clock::now() >= deadline;
      shared->done = true;
    }
    walking = false;
    shared->changed.notify_all();
  }).detach();
  // The walk stops at its deadline, after the call then running; past that, a call that
  // outlives its own time-out is left to end on its own.
  std::unique_lock lock(shared->m);
  shared->changed.wait_until(lock, deadline + std::chrono::milliseconds(2 * kCallTimeoutMs),
                             [&] { return shared->done; });
  AccessibleDesktop found = shared->found;
  if (!shared->done) found.timedOut = true;
  return found;
}

}  // namespace bv
