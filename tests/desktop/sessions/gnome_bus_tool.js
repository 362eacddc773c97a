// A session-bus client for the GNOME tests that needs a connection of its own for as long as a test
// runs, driven by one command per line on standard input; it answers each with one line.
//   own            takes the name app.tavrin.Tavrin, as Tavrin does            -> "owned"
//   disown         gives the name up again                                     -> "disowned"
//   listen         prints every signal of app.tavrin.Tavrin.Shell1 as
//                  "signal <sender> <name> <arguments as GVariant text>"       -> "listening"
//   key <keysym>   presses and releases the key through org.gnome.Mutter.RemoteDesktop -> "ok"
//   hud <width> <height> <stride> <bytes>
//                  calls ShowHud from this connection with that many zero bytes, on the primary
//                  monitor, at scale 1                                         -> "shown <reply>"
//   scale <scale>  gives the only monitor, in its current mode, that scale (org.gnome.Mutter.DisplayConfig,
//                  until the Shell ends)                                      -> "ok"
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
    hud(width, height, stride, bytes) {
        const pixels = new Uint8Array(Number(bytes));
        const parameters = new GLib.Variant('(ayiiiiuid)',
            [pixels, Number(width), Number(height), Number(stride), -1, 8, 24, 1.0]);
        const reply = call('org.gnome.Shell', '/app/tavrin/Tavrin/Shell', 'app.tavrin.Tavrin.Shell1', 'ShowHud',
            parameters, '(id)');
        say(`shown ${reply.print(false)}`);
    },
    scale(scale) {
        const displayConfig = ['org.gnome.Mutter.DisplayConfig', '/org/gnome/Mutter/DisplayConfig',
            'org.gnome.Mutter.DisplayConfig'];
        const [serial, monitors] = call(...displayConfig, 'GetCurrentState', null,
            '(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})').deepUnpack();
        const [[connector], modes] = monitors[0];
        const [modeId, , , , , supported] = modes.find(mode => mode[6]['is-current']?.deepUnpack());
        const wanted = supported.find(supportedScale => Math.abs(supportedScale - Number(scale)) < 0.01);
        if (wanted === undefined)
            throw new Error(`scale ${scale} is not among ${supported}`);
        const temporary = 1;
        call(...displayConfig, 'ApplyMonitorsConfig', new GLib.Variant('(uua(iiduba(ssa{sv}))a{sv})',
            [serial, temporary, [[0, 0, wanted, 0, true, [[connector, modeId, {}]]]], {}]), null);
        say('ok');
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
