#!/usr/bin/python3
"""Starts the program and gives it, one after the other, every command a user
can start, through the accessibility bus (AT-SPI): each enabled item of the
frame's menus and its tool bar; every button and tab of the two browsers and
the locations browser's popup menu (taken with the keyboard); and in every
other window that opens its "Help!", "&Browse" and "&OK" as they stand.
Whatever a command opens is answered or closed again; "E&xit" comes last.
Fails, naming the command it was on, when the program ends or stops
answering, or when a window it opened cannot be closed.

Usage: command_walk.py PROGRAM [ARG...]
The program's own output goes to the walker's standard error. With
COMMAND_WALK_WRAPPER set (e.g. "gdb -q -batch -ex run -ex bt --args") the
program is started under that command, which shows where it crashed.
"""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# An answer later than this counts as the program having stopped answering.
CALL_SECONDS = 15
# The most one command and whatever it opens may take.
STEP_SECONDS = 60
# How long a command is given to open a window before it is taken to open none:
# a button pressed through the accessibility bus clicks 100 ms later
# (QAbstractButton::animateClick), a menu item at once.
BUTTON_SETTLE_SECONDS = 0.3
SETTLE_SECONDS = 0.1
# Window nesting followed from one command: a dialog's dialog's dialog.
MAX_DEPTH = 3

# AT-SPI states (atspi-constants.h).
STATE_ENABLED, STATE_SENSITIVE, STATE_SHOWING = 8, 24, 25

ACCESSIBLE = "org.a11y.atspi.Accessible"
REGISTRY = "org.a11y.atspi.Registry"
ROOT = "/org/a11y/atspi/accessible/root"

# The buttons pressed in every dialog, in this order, as they stand.
DIALOG_BUTTONS = ("Help!", "Help", "Browse", "OK")
# The buttons that close a window without doing its work, in the order tried.
CLOSE_BUTTONS = ("Cancel", "Close", "Exit")
# The answers given to a message box: the first one it offers. "Yes" lets a
# question go on (validation of the one loopback location, opening an
# exported file through the test's stand-in for xdg-open).
MESSAGE_ANSWERS = ("Yes", "OK", "Close", "Ignore", "No", "Cancel")
# Children not looked into for buttons: lists and the like hold only items.
NO_BUTTONS_INSIDE = {"table", "tree table", "list", "tree", "combo box", "list box"}

LOCATIONS_BROWSER = "Browse Locations"
# The windows whose every button is pressed, not only "Help!", "&Browse" and "&OK".
BROWSERS = (LOCATIONS_BROWSER, "Browse Categories")


class Stop(Exception):
    """The walk cannot go on: the program ended, hung, or left a window open."""


class Gone(Exception):
    """The object asked about no longer exists (its window closed)."""


STARTED = time.time()


def say(text):
    print(f"{time.time() - STARTED:5.1f}s {text}", flush=True)


class Bus:
    """The accessibility bus, with the program's answers checked on every call."""

    def __init__(self, walker):
        self.walker = walker
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                    "GetAddress", None, GLib.VariantType("(s)"),
                                    Gio.DBusCallFlags.NONE, CALL_SECONDS * 1000,
                                    None).unpack()[0]
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.conn = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
        self.events = []
        self.conn.signal_subscribe(None, "org.a11y.atspi.Event.Object", "StateChanged", None,
                                   None, Gio.DBusSignalFlags.NONE, self._event)
        for event in ("object:state-changed:focused", "object:state-changed:showing"):
            self.call(REGISTRY, "/org/a11y/atspi/registry", REGISTRY, "RegisterEvent",
                      GLib.Variant("(sass)", (event, [], "")))

    def _event(self, _conn, sender, path, _iface, _member, params):
        detail, gained = params.unpack()[:2]
        self.events.append((sender, path, detail, gained))

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def call(self, dest, path, iface, method, args=None):
        try:
            return self.conn.call_sync(dest, path, iface, method, args, None,
                                       Gio.DBusCallFlags.NONE, CALL_SECONDS * 1000,
                                       None).unpack()
        except GLib.Error as e:
            self.walker.check_ended()
            if e.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                raise Stop(f"the program stopped answering (no answer in {CALL_SECONDS} s)")
            raise Gone(e.message)

    def send(self, dest, path, iface, method, args):
        # No answer is awaited: a command that opens a modal window answers
        # only once that window has closed.
        message = Gio.DBusMessage.new_method_call(dest, path, iface, method)
        message.set_body(args)
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        self.conn.send_message(message, Gio.DBusSendMessageFlags.NONE)


class Node:
    """One accessible object of the program."""

    def __init__(self, bus, dest, path):
        self.bus, self.dest, self.path = bus, dest, path
        self._role = None

    def __eq__(self, other):
        return isinstance(other, Node) and self.path == other.path

    def __hash__(self):
        return hash(self.path)

    def _call(self, iface, method, args=None):
        return self.bus.call(self.dest, self.path, iface, method, args)

    def role(self):
        if self._role is None:
            self._role = self._call(ACCESSIBLE, "GetRoleName")[0]
        return self._role

    def name(self):
        return self._call("org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", (ACCESSIBLE, "Name")))[0]

    def children(self):
        return [Node(self.bus, d, p) for d, p in self._call(ACCESSIBLE, "GetChildren")[0]]

    def states(self):
        words = self._call(ACCESSIBLE, "GetState")[0]
        return {i * 32 + b for i, w in enumerate(words) for b in range(32) if w >> b & 1}

    def usable(self):
        s = self.states()
        return STATE_SHOWING in s and (STATE_ENABLED in s or STATE_SENSITIVE in s)

    def actions(self):
        try:
            return [a[0] for a in self._call("org.a11y.atspi.Action", "GetActions")[0]]
        except Gone:
            return []

    def act(self, action):
        names = self.actions()
        if action not in names:
            raise Stop(f"{self.role()} \"{self.name()}\" has no action {action} ({names})")
        self.bus.send(self.dest, self.path, "org.a11y.atspi.Action", "DoAction",
                      GLib.Variant("(i)", (names.index(action),)))

    def extents(self):
        return self._call("org.a11y.atspi.Component", "GetExtents", GLib.Variant("(u)", (0,)))[0]

    def exists(self):
        try:
            return STATE_SHOWING in self.states()
        except Gone:
            return False

    def find_all(self, want, skip=NO_BUTTONS_INSIDE):
        """Descendants for which want(node) holds, in tree order."""
        found = []
        for child in self.children():
            try:
                role = child.role()
                if want(child):
                    found.append(child)
                if role not in skip:
                    found.extend(child.find_all(want, skip))
            except Gone:
                pass
        return found


class Walker:
    def __init__(self, argv):
        self.step = "start-up"
        wrapper = os.environ.get("COMMAND_WALK_WRAPPER", "").split()
        self.proc = subprocess.Popen(wrapper + argv, stdout=sys.stderr, stderr=sys.stderr)
        self.bus = Bus(self)
        self.app = self._find_application()
        self.frame = self._wait_for(lambda: self._frame(), 30, "the frame \"Brenvolt 2000\"")
        self.browsers_walked = set()
        self.button_lists = {}

    # --- the program's state -------------------------------------------------

    def check_ended(self):
        code = self.proc.poll()
        if code is None:
            return
        if code < 0:
            how = f"was killed by {signal.Signals(-code).name}"
        else:
            how = f"ended with status {code}"
        raise Stop(f"the program {how}")

    def check(self):
        """The program runs and answers: its frame's size is asked for."""
        self.check_ended()
        self.bus.pump()
        try:
            self.frame.extents()
        except Gone:
            self.left_the_bus()

    def left_the_bus(self):
        # Gone from the bus: the program is ending (a debugger may hold it a while).
        try:
            self.proc.wait(20)
        except subprocess.TimeoutExpired:
            pass
        self.check_ended()
        raise Stop("the program's frame left the accessibility bus")

    def _find_application(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            self.check_ended()
            for dest, path in self.bus.call(REGISTRY, ROOT, ACCESSIBLE, "GetChildren")[0]:
                try:
                    pid = self.bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                        "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                        GLib.Variant("(s)", (dest,)))[0]
                except Gone:
                    continue
                if pid == self.proc.pid or self._parent_of(pid) == self.proc.pid:
                    return Node(self.bus, dest, path)
            time.sleep(0.2)
        raise Stop("the program did not show up on the accessibility bus")

    @staticmethod
    def _parent_of(pid):
        # A wrapper (gdb) may start the program as its child.
        try:
            with open(f"/proc/{pid}/stat") as f:
                return int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            return None

    def _frame(self):
        for w in self.app.children():
            if w.role() == "frame" and w.name() == "Brenvolt 2000":
                return w
        return None

    def _wait_for(self, probe, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.check_ended()
            try:
                found = probe()
            except Gone:
                found = None
            if found:
                return found
            time.sleep(0.1)
        raise Stop(f"{what} did not appear within {seconds} s")

    def windows(self):
        """The windows on show: top-level ones and the frame's child windows."""
        found = []
        for w in self.app.children():
            try:
                if not w.exists():
                    continue
                found.append(w)
                if w == self.frame:
                    for area in w.children():
                        if area.role() == "layered pane":
                            found.extend(s for s in area.children()
                                         if s.role() == "frame" and s.exists())
            except Gone:
                pass
        return found

    # --- commands --------------------------------------------------------------

    def command(self, label, trigger, depth=0, settle=SETTLE_SECONDS):
        """Gives one command and answers or closes whatever it opens."""
        self.step = label
        say(f"  {label}")
        before = set(self.windows())
        trigger()
        self.answer_opened(before, label, depth, settle)
        self.check()

    def answer_opened(self, before, label, depth, settle=SETTLE_SECONDS):
        deadline = time.time() + STEP_SECONDS
        quiet_from = time.time()
        while True:
            self.step = label
            self.check()
            opened = [w for w in self.windows() if w not in before]
            if opened:
                if time.time() > deadline:
                    raise Stop(f"windows were still open {STEP_SECONDS} s after the command: "
                               + ", ".join(f"\"{w.name()}\"" for w in opened))
                self.handle(opened[-1], label, depth, before)
                quiet_from, settle = time.time(), SETTLE_SECONDS
                continue
            if time.time() - quiet_from >= settle:
                return
            time.sleep(0.05)

    def press(self, label, node, depth):
        button = node.role() in ("push button", "page tab")
        self.command(label, lambda: node.act("Press"), depth,
                     BUTTON_SETTLE_SECONDS if button else SETTLE_SECONDS)

    def buttons(self, window):
        """The window's push buttons with their names, looked up once."""
        if window not in self.button_lists:
            found = window.find_all(lambda n: n.role() == "push button")
            self.button_lists[window] = [(b, b.name()) for b in found]
        return self.button_lists[window]

    def button(self, window, name):
        for b, text in self.buttons(window):
            try:
                if text == name and b.usable():
                    return b
            except Gone:
                pass
        return None

    def handle(self, window, label, depth, before):
        title = window.name()
        here = f"{label} > \"{title}\""
        self.step = here
        role = window.role()
        if role.startswith("alert"):
            self.answer_message(window, here)
        elif window.find_all(lambda n: n.role() == "progress bar"):
            self.wait_for_job(window, here, depth, before | {window})
        elif title in BROWSERS and title not in self.browsers_walked:
            self.browsers_walked.add(title)
            self.walk_browser(window, here, depth)
        else:
            self.walk_dialog(window, here, depth)
        if window.exists():
            self.close(window, here)

    def answer_message(self, box, here):
        offered = {}
        for b, text in self.buttons(box):
            if b.usable():
                offered.setdefault(text, b)
        if not offered:
            return
        # A question that can also be cancelled ("Save Record") is answered No,
        # and so is a confirmation of a delete: the record is let go and the one
        # location stays for the commands after. Any other question goes ahead.
        keep = {"No", "Cancel"} <= offered.keys() or "Delete" in box.name()
        order = ("No",) if keep else MESSAGE_ANSWERS
        answer = next((a for a in order if a in offered), next(iter(offered)))
        self.press(f"{here} [{'/'.join(offered)}] > {answer}", offered[answer], MAX_DEPTH)

    def wait_for_job(self, window, here, depth, before):
        # A job runs to its end on its own, answering what it asks on the way;
        # one that does not end is cancelled.
        deadline = time.time() + STEP_SECONDS / 2
        while window.exists() and time.time() < deadline:
            self.check()
            opened = [w for w in self.windows() if w not in before]
            if opened:
                self.handle(opened[-1], here, depth + 1, before)
                before = before | set(opened)
                continue
            time.sleep(0.05)
        if window.exists():
            say(f"    {here}: still running, cancelled")

    def walk_dialog(self, window, here, depth):
        if depth >= MAX_DEPTH:
            return
        for name in DIALOG_BUTTONS:
            if not window.exists():
                return
            b = self.button(window, name)
            if b is not None:
                self.press(f"{here} > {name}", b, depth + 1)

    def close(self, window, here):
        for name in CLOSE_BUTTONS:
            b = self.button(window, name)
            if b is not None:
                self.press(f"{here} > {name}", b, MAX_DEPTH)
                if self.wait_closed(window):
                    return
                break

        def escape():
            self.focus(window)
            subprocess.run(["xdotool", "key", "Escape"], check=False)

        self.command(f"{here} > Escape", escape, MAX_DEPTH)
        if not self.wait_closed(window):
            raise Stop(f"the window \"{window.name()}\" did not close")

    def wait_closed(self, window, seconds=5):
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.check()
            if not window.exists():
                return True
            time.sleep(0.05)
        return False

    def focus(self, window):
        try:
            window._call("org.a11y.atspi.Component", "GrabFocus")
        except Gone:
            pass
        self.check()

    # --- the frame ---------------------------------------------------------------

    def menu_items(self, menu, path):
        """Every enabled command of a menu, submenus included, as (label, node)."""
        items = []
        for item in menu.children():
            role = item.role()
            if role == "popup menu":
                items.extend(self.menu_items(item, path))
                continue
            if role not in ("menu item", "check menu item", "radio menu item", "menu"):
                continue
            name = item.name()
            sub = [c for c in item.children() if c.role() == "popup menu"]
            if sub:
                items.extend(self.menu_items(sub[0], f"{path} > {name}"))
            elif STATE_ENABLED in item.states() or STATE_SENSITIVE in item.states():
                items.append((f"{path} > {name}", item))
        return items

    def walk_frame(self):
        bar = next(c for c in self.frame.children() if c.role() == "menu bar")
        leave = None
        for top in bar.children():
            title = top.name()
            # Shown once so that a menu built as it opens (Window) lists its items.
            self.step = f"{title} (opened)"
            menu = next(c for c in top.children() if c.role() == "popup menu")
            top.act("ShowMenu")
            self._wait_for(menu.exists, 5, f"the menu {title}")
            subprocess.run(["xdotool", "key", "Escape"], check=False)
            if not self.wait_closed(menu):
                raise Stop(f"the menu {title} did not close with Escape")
            for label, item in self.menu_items(top, title):
                if label == "File > Exit":
                    leave = item
                    continue
                self.press(label, item, 0)
        tools = [t for t in self.frame.children() if t.role() == "tool bar"]
        for tool_bar in tools:
            for b in tool_bar.children():
                if b.role() == "push button" and b.usable():
                    self.press(f"tool bar > {b.name()}", b, 0)
        return leave

    def leave(self, item):
        self.step = "File > Exit"
        say(f"  {self.step}")
        item.act("Press")
        deadline = time.time() + STEP_SECONDS
        while self.proc.poll() is None and time.time() < deadline:
            try:
                for w in self.windows():
                    if w.role().startswith("alert"):
                        self.answer_message(w, "File > Exit")
            except (Gone, Stop):
                pass
            time.sleep(0.1)
        if self.proc.poll() is None:
            raise Stop("the program did not end after File > Exit")
        if self.proc.returncode != 0:
            self.check_ended()

    # --- the browsers -------------------------------------------------------------

    def walk_browser(self, window, here, depth):
        """Each tab, and on it each enabled button but "Close"; then the popup menu."""
        pressed = set()
        tabs = window.find_all(lambda n: n.role() == "page tab")
        for tab in [None] + tabs + (tabs[:1] if len(tabs) > 1 else []):
            if tab is not None:
                self.press(f"{here} > tab {tab.name()}", tab, depth + 1)
            for b, name in self.buttons(window):
                try:
                    # The tab bar's own arrows scroll it; "Close" comes last.
                    if b in pressed or name == "Close" or name.startswith("Scroll "):
                        continue
                    if not b.usable():
                        continue
                    kind = "tool bar > " if self._on_tool_bar(b) else ""
                except Gone:
                    continue
                pressed.add(b)
                self.press(f"{here} > {kind}{name}", b, depth + 1)
        if window.name() == LOCATIONS_BROWSER:
            self.walk_popup(window, here, depth)

    def _on_tool_bar(self, button):
        parent = self.bus.call(button.dest, button.path, "org.freedesktop.DBus.Properties", "Get",
                               GLib.Variant("(ss)", (ACCESSIBLE, "Parent")))[0]
        return Node(self.bus, *parent).role() == "tool bar"

    def open_popup(self, window):
        """Right-clicks the first row's description; returns the popup menu shown."""
        table = window.find_all(lambda n: n.role() == "table", skip=set())[0]
        cells = [c for c in table.children() if c.role() == "cell"]  # an icon, then the text
        x, y, w, h = cells[1].extents() if len(cells) > 1 else table.extents()
        self.check()
        self.bus.events.clear()
        # From elsewhere onto the row: a second click where the pointer already
        # is closes the menu it opens again at once.
        subprocess.run(["xdotool", "mousemove", "0", "0", "sleep", "0.05", "mousemove",
                        str(x + min(w // 2, 20)), str(y + h // 2), "sleep", "0.05",
                        "click", "3"], check=False)
        deadline = time.time() + 5
        while time.time() < deadline:
            self.check()
            for _sender, path, detail, gained in self.bus.events:
                if detail == "showing" and gained:
                    node = Node(self.bus, self.app.dest, path)
                    try:
                        if node.role() == "popup menu":
                            return node
                    except Gone:
                        pass
            time.sleep(0.05)
        raise Stop("the list's popup menu did not open")

    def choose_in_popup(self, popup, item):
        """Moves to the item with the Down key, then takes it with Return."""
        for _ in range(len(popup.children()) + 1):
            self.bus.events.clear()
            subprocess.run(["xdotool", "key", "Down"], check=False)
            deadline = time.time() + 3
            focused = None
            while focused is None and time.time() < deadline:
                self.check()
                focused = next((p for _s, p, d, g in self.bus.events if d == "focused" and g),
                               None)
                time.sleep(0.02)
            if focused == item.path:
                subprocess.run(["xdotool", "key", "Return"], check=False)
                return
        raise Stop(f"the popup menu's \"{item.name()}\" could not be reached with the keyboard")

    def walk_popup(self, window, here, depth):
        popup = self.open_popup(window)
        items = [i for i, n in enumerate(popup.children()) if n.role() == "menu item"]
        subprocess.run(["xdotool", "key", "Escape"], check=False)
        self.wait_closed(popup, 2)
        # The menu is built afresh as it opens: each item is looked up, and
        # whether it is enabled, in the menu opened for it.
        for i in items:
            self.step = f"{here} > popup menu"
            popup = self.open_popup(window)
            items = popup.children()
            item = items[i] if i < len(items) else None
            if item is None or item.role() != "menu item" or STATE_ENABLED not in item.states():
                subprocess.run(["xdotool", "key", "Escape"], check=False)
                self.wait_closed(popup, 2)
                continue
            self.command(f"{here} > popup menu > {item.name()}",
                         lambda: self.choose_in_popup(popup, item), depth + 1)


def report_stop(walker, e):
    """Says at which step the run stopped and why, and ends the program; the status 1."""
    if isinstance(e, Gone) and walker:
        try:
            walker.left_the_bus()
        except Stop as ended:
            e = ended
    step = walker.step if walker else "start-up"
    print(f"FAILED at: {step}\n  {e}", file=sys.stderr, flush=True)
    if walker and walker.proc.poll() is None:
        walker.proc.kill()
        walker.proc.wait()
    return 1


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    start = time.time()
    walker = None
    try:
        walker = Walker(sys.argv[1:])
        say("the program's commands, one after the other:")
        browser = walker._wait_for(
            lambda: next((w for w in walker.windows() if w.name() == LOCATIONS_BROWSER), None), 30,
            f"the \"{LOCATIONS_BROWSER}\" window after start-up")
        # Opened by itself at start-up; walked when the menu opens it.
        walker.close(browser, f"start-up > \"{LOCATIONS_BROWSER}\"")
        leave = walker.walk_frame()
        if leave is None:
            raise Stop("the File menu has no enabled \"Exit\"")
        walker.leave(leave)
    except (Stop, Gone) as e:
        return report_stop(walker, e)
    say(f"every command was given; the program ended normally ({time.time() - start:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
