#!/usr/bin/python3
"""A stand-in for the desktop's notification service on the session bus: each Notify is
printed as "notify APP|SUMMARY|BODY|ACTIONS" and answered with a new id, and 100 ms later
the notice is clicked (ActionInvoked with "default"). Prints "ready" once it owns the name.
Used by notifications.sh.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
XML = """<node><interface name="org.freedesktop.Notifications">
<method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/>
  <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
  <arg type="as" direction="in"/><arg type="a{sv}" direction="in"/>
  <arg type="i" direction="in"/><arg type="u" direction="out"/></method>
<method name="GetCapabilities"><arg type="as" direction="out"/></method>
<signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
<signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
</interface></node>"""
last_id = 0


def out(line):
    print(line, flush=True)


def click(bus, sender, notice):
    bus.emit_signal(sender, PATH, NAME, "ActionInvoked", GLib.Variant("(us)", (notice, "default")))
    bus.emit_signal(sender, PATH, NAME, "NotificationClosed", GLib.Variant("(uu)", (notice, 2)))
    return False


def call(bus, sender, path, interface, method, params, invocation):
    global last_id
    if method == "Notify":
        app, _replaces, _icon, summary, body, actions, _hints, _timeout = params.unpack()
        last_id += 1
        out("notify %s|%s|%s|%s" % (app, summary, body, ",".join(actions)))
        invocation.return_value(GLib.Variant("(u)", (last_id,)))
        GLib.timeout_add(100, click, bus, sender, last_id)
    elif method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (["actions", "body"],)))


def main():
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    node = Gio.DBusNodeInfo.new_for_xml(XML)
    bus.register_object(PATH, node.interfaces[0], call, None, None)
    Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: out("ready"), lambda *_: loop.quit())
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
