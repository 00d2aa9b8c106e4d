#!/usr/bin/python3
"""A stand-in for the desktop portal's GlobalShortcuts interface on the session
bus: CreateSession and BindShortcuts answer through their request objects as the
portal does; each bound shortcut is printed as "bound ID TRIGGER", and the first
one is then activated once, as if the user had pressed it. Prints "ready" once
it owns the portal's name. Used by hotkey_portal.sh.
"""

import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
XML = """<node><interface name="org.freedesktop.portal.GlobalShortcuts">
<method name="CreateSession"><arg type="a{sv}" direction="in"/>
  <arg type="o" direction="out"/></method>
<method name="BindShortcuts"><arg type="o" direction="in"/>
  <arg type="a(sa{sv})" direction="in"/><arg type="s" direction="in"/>
  <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
<signal name="Activated"><arg type="o"/><arg type="s"/><arg type="t"/>
  <arg type="a{sv}"/></signal>
<property name="version" type="u" access="read"/>
</interface></node>"""


def out(line):
    print(line, flush=True)


def handle_path(kind, sender, token):
    return "%s/%s/%s/%s" % (PATH, kind, sender[1:].replace(".", "_"), token)


def answer(bus, sender, request, results):
    bus.emit_signal(sender, request, "org.freedesktop.portal.Request", "Response",
                    GLib.Variant("(ua{sv})", (0, results)))
    return False


def activate(bus, sender, session, shortcut):
    bus.emit_signal(sender, PATH, SHORTCUTS, "Activated",
                    GLib.Variant("(osta{sv})", (session, shortcut, 0, {})))
    return False


def call(bus, sender, path, interface, method, params, invocation):
    if method == "CreateSession":
        options = params.unpack()[0]
        request = handle_path("request", sender, options["handle_token"])
        session = handle_path("session", sender, options["session_handle_token"])
        invocation.return_value(GLib.Variant("(o)", (request,)))
        GLib.idle_add(answer, bus, sender, request,
                      {"session_handle": GLib.Variant("s", session)})
    elif method == "BindShortcuts":
        session, shortcuts, _parent, options = params.unpack()
        for shortcut_id, properties in shortcuts:
            out("bound %s %s" % (shortcut_id, properties.get("preferred_trigger")))
        request = handle_path("request", sender, options["handle_token"])
        invocation.return_value(GLib.Variant("(o)", (request,)))
        GLib.idle_add(answer, bus, sender, request, {})
        if shortcuts:
            GLib.timeout_add(100, activate, bus, sender, session, shortcuts[0][0])


def get_property(bus, sender, path, interface, name):
    return GLib.Variant("u", 1)


def main():
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    node = Gio.DBusNodeInfo.new_for_xml(XML)
    bus.register_object(PATH, node.interfaces[0], call, get_property, None)
    Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: out("ready"), lambda *_: loop.quit())
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
