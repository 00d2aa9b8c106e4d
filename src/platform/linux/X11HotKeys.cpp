/*
 * Provides system-wide hotkeys on X11 by grabbing keys on the root window of each screen over Qt's
 * own connection. registerHotKey() turns a virtual key into a keycode and a modifier state, grabs
 * it once for each state of the lock keys, and records the grab under its identifier. The native
 * event filter later compares key events with those records and calls the handler. The mask of the
 * lock keys, set at registration, is shared with the filter, which must strip the same bits.
 */
#include "platform/linux/X11HotKeys.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <optional>

#include "platform/linux/VirtualKeySyms.h"

namespace bv {
namespace {

// X key symbols of the modifier keys. Which modifier bit each one sits on depends on the keyboard
// setup, so maskOf() looks it up.
constexpr std::uint32_t kNumLock = 0xff7f;
constexpr std::uint32_t kSuperL = 0xffeb, kSuperR = 0xffec;
constexpr std::uint32_t kAltL = 0xffe9, kAltR = 0xffea, kMetaL = 0xffe7, kMetaR = 0xffe8;

template <typename Reply>
struct Freed {
  Reply* reply;
  ~Freed() { std::free(reply); }
};

// The keyboard's key symbols and the keys of each modifier, as the server holds them now.
class Keyboard {
 public:
  explicit Keyboard(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    min_ = setup->min_keycode;
    // Both ends of the range count: keycodes 8 to 255 make 248 keys.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    // Either reply is null when its request fails, and the lookups then find nothing. The object
    // owns both and frees them, which is why it cannot be copied.
    keys_ = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    modifiers_ = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
  }
  ~Keyboard() {
    std::free(keys_);
    std::free(modifiers_);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The first key that gives the symbol, its unshifted symbol before any other.
  std::optional<std::uint8_t> keycodeOf(std::uint32_t sym) const {
    if (!keys_) return std::nullopt;
    const int per = keys_->keysyms_per_keycode;
    // The reply is one flat table with `per` symbols for each key, so key k has its symbols from k
    // * per on. A `per` of zero would divide by zero here; the loop below then does not run.
    const int count = xcb_get_keyboard_mapping_keysyms_length(keys_) / (per ? per : 1);
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keys_);
    // Columns are the outer loop so that a key giving the symbol without Shift wins over a lower
    // keycode that gives it only in a later column.
    for (int column = 0; column < per; ++column)
      for (int k = 0; k < count; ++k)
        if (syms[k * per + column] == sym) return static_cast<std::uint8_t>(min_ + k);
    return std::nullopt;
  }

  // The modifier mask of the modifier that one of the symbols' keys is bound to; 0 for none.
  std::uint16_t maskOf(std::initializer_list<std::uint32_t> wanted) const {
    if (!modifiers_ || !keys_) return 0;
    // The reply holds eight rows of `per` keycodes, in the order Shift, Lock, Control, Mod1 to
    // Mod5, with 0 for an unused place. The row number is the bit: a match in row 4 gives 0x10,
    // Mod2.
    const int per = modifiers_->keycodes_per_modifier;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers_);
    for (int modifier = 0; modifier < 8; ++modifier)
      for (int i = 0; i < per; ++i) {
        const xcb_keycode_t code = codes[modifier * per + i];
        if (code && gives(code, wanted)) return static_cast<std::uint16_t>(1u << modifier);
      }
    return 0;
  }

 private:
  bool gives(xcb_keycode_t code, std::initializer_list<std::uint32_t> wanted) const {
    const int per = keys_->keysyms_per_keycode;
    const int k = code - min_;
    // The modifier mapping may name a key outside the table that was read; it counts as giving no
    // symbol.
    if (k < 0 || (k + 1) * per > xcb_get_keyboard_mapping_keysyms_length(keys_)) return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keys_) + k * per;
    for (int column = 0; column < per; ++column)
      for (std::uint32_t w : wanted)
        if (syms[column] == w) return true;
    return false;
  }

  int min_ = 0;
  xcb_get_keyboard_mapping_reply_t* keys_ = nullptr;
  xcb_get_modifier_mapping_reply_t* modifiers_ = nullptr;
};

}  // namespace

std::unique_ptr<X11HotKeys> X11HotKeys::create() {
  // The interface is null when Qt does not run on X11, and the caller then gets no object.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  return std::unique_ptr<X11HotKeys>(new X11HotKeys(x11->connection()));
}

// The connection belongs to Qt and is not closed here. Grabs are made per root window, so the root
// of each screen is kept.
X11HotKeys::X11HotKeys(xcb_connection_t* connection) : connection_(connection) {
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem; xcb_screen_next(&it))
    roots_.push_back(it.data->root);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  // These requests are only queued; the flush below sends them.
  for (const auto& [id, grab] : grabs_) ungrab(grab.keycode, grab.grabbed);
  grabs_.clear();
  xcb_flush(connection_);
}

bool X11HotKeys::registerHotKey(int id, int modifiers, int virtualKey) {
  if (grabs_.count(id)) return false;  // an identifier is registered once
  const std::optional<KeySym> sym = keySymOfVirtualKey(virtualKey);
  if (!sym) return false;
  // Read anew for each registration, so a changed keyboard layout counts for hotkeys registered
  // after the change.
  const Keyboard keyboard(connection_);
  const std::optional<std::uint8_t> keycode = keyboard.keycodeOf(sym->value);
  if (!keycode) return false;

  std::uint16_t state = 0;
  if (modifiers & hotkey::kShift) state |= XCB_MOD_MASK_SHIFT;
  if (modifiers & hotkey::kCtrl) state |= XCB_MOD_MASK_CONTROL;
  if (modifiers & hotkey::kAlt) {
    const std::uint16_t alt = keyboard.maskOf({kAltL, kAltR, kMetaL, kMetaR});
    // When no modifier has an Alt or Meta key, Mod1 is used, its customary place; the Win key
    // below falls back to Mod4 in the same way.
    state |= alt ? alt : std::uint16_t{XCB_MOD_MASK_1};
  }
  if (modifiers & hotkey::kWin) {
    const std::uint16_t super = keyboard.maskOf({kSuperL, kSuperR});
    state |= super ? super : std::uint16_t{XCB_MOD_MASK_4};
  }
  const std::uint16_t numLock = keyboard.maskOf({kNumLock});
  lockMasks_ = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock);

  // One grab for each state of the lock keys; a key that NumLock itself is on has one less.
  std::vector<std::uint16_t> masks;
  // A grab matches the modifier state exactly, so without these a hotkey would fail while Caps
  // Lock or NumLock is on. With Control (0x04) and NumLock on Mod2 (0x10) the masks are 0x04,
  // 0x06, 0x14 and 0x16. Without a NumLock modifier the list repeats itself and two remain.
  for (const std::uint16_t lock : {std::uint16_t{0}, std::uint16_t{XCB_MOD_MASK_LOCK}, numLock,
                                   static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)}) {
    const auto mask = static_cast<std::uint16_t>(state | lock);
    bool seen = false;
    for (std::uint16_t m : masks) seen = seen || m == mask;
    if (!seen) masks.push_back(mask);
  }
  // All the grabs are sent before the first answer is awaited, so the server need not be waited
  // for once per grab.
  std::vector<xcb_void_cookie_t> cookies;
  for (const std::uint32_t root : roots_)
    for (const std::uint16_t mask : masks)
      cookies.push_back(xcb_grab_key_checked(connection_, 1, root, mask, *keycode,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  // A key another client has grabbed answers BadAccess; it is refused, not shown.
  bool refused = false;
  for (const xcb_void_cookie_t cookie : cookies)
    if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
      // The loop goes on after a refusal, so that the remaining answers are fetched and their
      // errors freed too.
      refused = true;
      std::free(error);
    }
  if (refused) {
    // Only the grabs that were made are released: the other client's stay.
    ungrab(*keycode, masks);
    xcb_flush(connection_);
    return false;
  }
  // The key goes in the upper 16 bits and the modifiers in the lower: key 112 (0x70) with modifier
  // bits 0x6 gives 0x00700006.
  const auto param = static_cast<std::uint32_t>((virtualKey & 0xffff) << 16 | (modifiers & 0xffff));
  // `state` has no lock bits added and is what the event filter compares; `masks` lists the grabs
  // that ungrab() must release.
  grabs_[id] = Grab{*keycode, state, masks, param};
  return true;
}

bool X11HotKeys::unregisterHotKey(int id) {
  const auto it = grabs_.find(id);
  if (it == grabs_.end()) return false;
  ungrab(it->second.keycode, it->second.grabbed);
  xcb_flush(connection_);
  grabs_.erase(it);
  return true;
}

// Only queues the requests; each caller flushes the connection afterwards.
void X11HotKeys::ungrab(std::uint8_t keycode, const std::vector<std::uint16_t>& masks) {
  for (const std::uint32_t root : roots_)
    for (const std::uint16_t mask : masks) xcb_ungrab_key(connection_, keycode, root, mask);
}

void X11HotKeys::setPressedHandler(PressedHandler handler) {
  pressed_ = std::move(handler);
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || grabs_.empty()) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks events that came through SendEvent; without it the plain event type is
  // left.
  const std::uint8_t type = event->response_type & 0x7f;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
  // Press and release events have the same layout, so one type serves for both.
  const auto* key = static_cast<const xcb_key_press_event_t*>(message);
  // Only the grabs deliver keys on a root window to this client.
  if (key->event != key->root) return false;
  // The modifier bits alone (the pointer buttons and the keyboard group are left out), the
  // lock keys' set aside.
  const auto state = static_cast<std::uint16_t>(key->state & 0xff & ~lockMasks_);
  for (const auto& [id, grab] : grabs_) {
    // With NumLock on Mod2, lockMasks_ is 0x12, so Control pressed with both locks on comes as
    // 0x16 and is compared as 0x04.
    if (grab.keycode != key->detail || grab.state != state) continue;
    // A release is kept from Qt as well but does not call the handler. Returning right after the
    // call also means that a handler may register or remove hotkeys without upsetting the loop
    // over grabs_.
    if (type == XCB_KEY_PRESS && pressed_) pressed_(id, grab.param);
    return true;
  }
  return false;
}

}  // namespace bv
