// A session-bus client for the GNOME tests that needs a connection of its own for as long as a test
// runs, driven by one command per line on standard input; it answers each with one line.
//   own            takes the name app.tavrin.Tavrin, as Tavrin does            -> "owned"
//   disown         gives the name up again                                     -> "disowned"
//   listen         prints every signal of app.tavrin.Tavrin.Shell1 as
//                  "signal <sender> <name> <arguments as GVariant text>"       -> "listening"
//   key <keysym>   presses and releases the key through org.gnome.Mutter.RemoteDesktop -> "ok"
const { Gio, GLib } = imports.gi;

const bus = Gio.DBus.session;
const loop = new GLib.MainLoop(null, false);
let remoteSession = null;
let ownerId = 0;

function say(line) {
    print(line);
}

function call(name, path, iface, method, parameters, replyType) {
    return bus.call_sync(name, path, iface, method, parameters, replyType ? new GLib.VariantType(replyType) : null,
        Gio.DBusCallFlags.NONE, 5000, null);
}

function remoteDesktopSession() {
    if (!remoteSession) {
        [remoteSession] = call('org.gnome.Mutter.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop',
            'org.gnome.Mutter.RemoteDesktop', 'CreateSession', null, '(o)').deepUnpack();
        call('org.gnome.Mutter.RemoteDesktop', remoteSession, 'org.gnome.Mutter.RemoteDesktop.Session', 'Start',
            null, null);
    }
    return remoteSession;
}

const commands = {
    own() {
        ownerId = Gio.bus_own_name_on_connection(bus, 'app.tavrin.Tavrin', Gio.BusNameOwnerFlags.NONE,
            () => say('owned'), () => say('lost'));
    },
    disown() {
        Gio.bus_unown_name(ownerId);
        say('disowned');
    },
    listen() {
        bus.signal_subscribe(null, 'app.tavrin.Tavrin.Shell1', null, '/app/tavrin/Tavrin/Shell', null,
            Gio.DBusSignalFlags.NONE, (_c, sender, _path, _iface, name, parameters) =>
                say(`signal ${sender} ${name} ${parameters.print(false)}`));
        say('listening');
    },
    key(keysym) {
        const session = remoteDesktopSession();
        for (const pressed of [true, false]) {
            call('org.gnome.Mutter.RemoteDesktop', session, 'org.gnome.Mutter.RemoteDesktop.Session',
                'NotifyKeyboardKeysym', new GLib.Variant('(ub)', [Number(keysym), pressed]), null);
        }
        say('ok');
    },
};

const input = new Gio.DataInputStream({
    base_stream: new Gio.UnixInputStream({ fd: 0, close_fd: false }),
});

function readLine() {
    input.read_line_async(GLib.PRIORITY_DEFAULT, null, (stream, result) => {
        const [line] = stream.read_line_finish_utf8(result);
        if (line === null) {
            loop.quit();
            return;
        }
        const [command, ...args] = line.trim().split(/\s+/);
        try {
            commands[command](...args);
        } catch (e) {
            say(`error ${e.message}`);
        }
        readLine();
    });
}

readLine();
loop.run();
