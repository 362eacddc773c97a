"""A stand-in for a tray's StatusNotifierWatcher (what Plasma's panel or waybar's tray runs), for the
Wayland sessions, which have no tray host: owns org.kde.StatusNotifierWatcher on the session bus, says a
host is there, and prints each item that registers as one JSON line with the item's own properties.
Runs on the system's Python, for its GObject bindings:
    /usr/bin/python3 status_notifier_watcher.py"""

import json

from gi.repository import Gio, GLib

WATCHER_XML = """<node><interface name="org.kde.StatusNotifierWatcher">
<method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
<method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
<property name="RegisteredStatusNotifierItems" type="as" access="read"/>
<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
<property name="ProtocolVersion" type="i" access="read"/>
<signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
<signal name="StatusNotifierHostRegistered"/>
</interface></node>"""
ITEM_PATH = "/StatusNotifierItem"  # where an item that registers by its bus name lives
PROPERTIES = ("Id", "Title", "Status", "Menu")

items = []


def report_item(bus, owner, path):
    reply = bus.call_sync(owner, path, "org.freedesktop.DBus.Properties", "GetAll",
                          GLib.Variant("(s)", ("org.kde.StatusNotifierItem",)), None, 0, 5000, None)
    properties = reply.unpack()[0]
    print(json.dumps({"owner": owner, **{name: properties.get(name) for name in PROPERTIES}}), flush=True)
    return False


def on_call(bus, sender, path, interface, method, parameters, invocation):
    if method == "RegisterStatusNotifierItem":
        service = parameters.unpack()[0]
        items.append(service)
        item_path = service if service.startswith("/") else ITEM_PATH
        GLib.idle_add(report_item, bus, sender, item_path)
    invocation.return_value(None)


def on_get(bus, sender, path, interface, name):
    return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
            "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
            "ProtocolVersion": GLib.Variant("i", 0)}[name]


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    interface = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML).interfaces[0]
    bus.register_object("/StatusNotifierWatcher", interface, on_call, on_get, None)
    Gio.bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", Gio.BusNameOwnerFlags.NONE, None, None)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
