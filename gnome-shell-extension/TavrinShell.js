// Tavrin's window onto the Shell. Shared by both entry points, which provide Gio, GLib, Shell, Clutter,
// Cogl, St, Main (the Shell's ui/main module) and Keyboard (its ui/status/keyboard module) before this
// text.
//
// It exports app.tavrin.Tavrin.Shell1 on the Shell's own session-bus connection, the one that owns
// org.gnome.Shell, so Tavrin can check that what it hears comes from the Shell. It tells only what
// Tavrin needs: the focused window's application, pid and monitor, the input sources and Caps Lock;
// never titles, never keys. The Shell's signals are followed only while Tavrin (app.tavrin.Tavrin)
// is on the bus: without it the extension costs nothing beyond its exported object. It also shows
// Tavrin's HUD, an image Tavrin draws at the monitor's scale, above every window: Xwayland's windows
// are drawn at scale 1 and enlarged, so an X window HUD would be blurred on a HiDPI monitor.

const TAVRIN_BUS_NAME = 'app.tavrin.Tavrin';
const TAVRIN_SHELL_PATH = '/app/tavrin/Tavrin/Shell';
const TAVRIN_SHELL_INTERFACE = 'app.tavrin.Tavrin.Shell1';
const NO_SUCH_SOURCE_ERROR = `${TAVRIN_SHELL_INTERFACE}.Error.NoSuchInputSource`;
const NOT_TAVRIN_ERROR = `${TAVRIN_SHELL_INTERFACE}.Error.NotTavrin`;
const BAD_IMAGE_ERROR = `${TAVRIN_SHELL_INTERFACE}.Error.BadImage`;
// Far more than a HUD needs, at any scale; the bound keeps a bad caller from making the Shell allocate.
const HUD_MAX_SIDE = 4096;
// ShowHud's anchors, as Qt::Edges numbers them.
const ANCHOR_TOP = 1;
const ANCHOR_LEFT = 2;
const ANCHOR_RIGHT = 4;
const ANCHOR_BOTTOM = 8;

const TAVRIN_SHELL_XML = `<node>
  <interface name="${TAVRIN_SHELL_INTERFACE}">
    <method name="GetFocus">
      <arg type="s" name="app_id" direction="out"/>
      <arg type="s" name="wm_class" direction="out"/>
      <arg type="u" name="pid" direction="out"/>
      <arg type="i" name="monitor" direction="out"/>
    </method>
    <method name="GetInputSources">
      <arg type="a(sss)" name="sources" direction="out"/>
    </method>
    <method name="GetCurrentInputSource">
      <arg type="i" name="index" direction="out"/>
    </method>
    <method name="ActivateInputSource">
      <arg type="u" name="index" direction="in"/>
    </method>
    <method name="GetCapsLock">
      <arg type="b" name="on" direction="out"/>
    </method>
    <method name="GetMonitorScales">
      <arg type="ad" name="scales" direction="out"/>
      <arg type="i" name="primary" direction="out"/>
    </method>
    <method name="ShowHud">
      <arg type="ay" name="pixels" direction="in"/>
      <arg type="i" name="width" direction="in"/>
      <arg type="i" name="height" direction="in"/>
      <arg type="i" name="stride" direction="in"/>
      <arg type="i" name="monitor" direction="in"/>
      <arg type="u" name="anchors" direction="in"/>
      <arg type="i" name="margin" direction="in"/>
      <arg type="d" name="scale" direction="in"/>
      <arg type="i" name="shown_monitor" direction="out"/>
      <arg type="d" name="monitor_scale" direction="out"/>
    </method>
    <method name="HideHud"/>
    <signal name="Ready"/>
    <signal name="Disabled"/>
    <signal name="FocusChanged">
      <arg type="s" name="app_id"/>
      <arg type="s" name="wm_class"/>
      <arg type="u" name="pid"/>
      <arg type="i" name="monitor"/>
    </signal>
    <signal name="ApplicationLaunched">
      <arg type="s" name="app_id"/>
      <arg type="s" name="wm_class"/>
      <arg type="u" name="pid"/>
    </signal>
    <signal name="InputSourcesChanged">
      <arg type="a(sss)" name="sources"/>
    </signal>
    <signal name="CurrentInputSourceChanged">
      <arg type="i" name="index"/>
    </signal>
    <signal name="CapsLockChanged">
      <arg type="b" name="on"/>
    </signal>
  </interface>
</node>`;

// The application a window belongs to, as [desktop-entry id without ".desktop" (empty when the
// Shell matched no entry), WM class (empty when none)]. Window-backed applications are the Shell's
// stand-ins for windows without an entry: their ids ("window:N") mean nothing outside.
function applicationOfWindow(tracker, window) {
    const app = tracker.get_window_app(window);
    const appId = app && !app.is_window_backed() ? app.get_id().replace(/\.desktop$/, '') : '';
    return [appId, window.get_wm_class() ?? ''];
}

// Windows by their application, to tell an application's first window (its launch) from its others.
var LaunchTracker = class {
    constructor() {
        this._keyByWindow = new Map();
    }

    // Whether `window` is the first one of the application `key`.
    add(window, key) {
        const isFirst = ![...this._keyByWindow.values()].includes(key);
        this._keyByWindow.set(window, key);
        return isFirst;
    }

    remove(window) {
        this._keyByWindow.delete(window);
    }

    clear() {
        this._keyByWindow.clear();
    }
};

// Clutter's backend: mutter 47 and later reach it through the stage's context, mutter 51 only so.
function clutterBackend() {
    const context = global.stage.get_context?.();
    return context ? context.get_backend() : Clutter.get_default_backend();
}

// Where a box of `size` goes along one side of `area` (start, length): at `margin` from the anchored
// end, centred without one.
function placeAlong(start, length, size, margin, low, high) {
    if (low)
        return start + margin;
    if (high)
        return start + length - size - margin;
    return start + Math.floor((length - size) / 2);
}

// Tavrin's HUD: its image in an actor above everything in the Shell's UI, windows (fullscreen ones too)
// included. Not reactive: the pointer goes through to what lies underneath, and it never has the focus.
var HudActor = class {
    constructor() {
        this._actor = new St.Widget({reactive: false, can_focus: false, track_hover: false});
        this._actor.hide();
        Main.layoutManager.uiGroup.add_child(this._actor);
    }

    destroy() {
        this._actor.destroy();
        this._actor = null;
    }

    hide() {
        this._actor.hide();
    }

    // `bytes` hold premultiplied ARGB32 pixels in the machine's order, as Qt draws them (BGRA in
    // memory on little-endian machines), drawn at `scale` device pixels per logical pixel. The actor
    // has the image's logical size in stage units, so an image drawn at the monitor's scale is shown
    // one to one; `margin` is logical too.
    show(bytes, width, height, stride, monitorIndex, anchors, margin, scale) {
        const unitsPerPixel = stageUnitsPerLogicalPixel() / scale;
        const content = St.ImageContent.new_with_preferred_size(width, height);
        const format = littleEndian() ? Cogl.PixelFormat.BGRA_8888_PRE : Cogl.PixelFormat.ARGB_8888_PRE;
        setImageBytes(content, bytes, format, width, height, stride);
        this._actor.set_content(content);
        this._actor.set_size(width * unitsPerPixel, height * unitsPerPixel);
        const area = Main.layoutManager.getWorkAreaForMonitor(monitorIndex);
        const monitor = Main.layoutManager.monitors[monitorIndex];
        const edgeMargin = margin * stageUnitsPerLogicalPixel();
        // On the monitor's pixel grid: between two pixels the image would be resampled, and blurred.
        const pixelsPerUnit = global.display.get_monitor_scale(monitorIndex) / stageUnitsPerLogicalPixel();
        const onPixel = (position, origin) =>
            origin + Math.round((position - origin) * pixelsPerUnit) / pixelsPerUnit;
        this._actor.set_position(
            onPixel(placeAlong(area.x, area.width, this._actor.width, edgeMargin,
                anchors & ANCHOR_LEFT, anchors & ANCHOR_RIGHT), monitor.x),
            onPixel(placeAlong(area.y, area.height, this._actor.height, edgeMargin,
                anchors & ANCHOR_TOP, anchors & ANCHOR_BOTTOM), monitor.y));
        // Whatever the Shell added to its UI since goes below it.
        Main.layoutManager.uiGroup.set_child_above_sibling(this._actor, null);
        this._actor.show();
    }
};

// Stage units per logical pixel: the Shell's UI scale where the stage is in physical pixels (mutter's
// default layout), 1 where it is in logical ones (scale-monitor-framebuffer), whose UI scale is 1.
function stageUnitsPerLogicalPixel() {
    return St.ThemeContext.get_for_stage(global.stage).scale_factor;
}

function littleEndian() {
    return new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
}

// Mutter 47 and later take the Cogl context first.
function setImageBytes(content, bytes, format, width, height, stride) {
    const context = global.stage.get_context?.();
    if (context)
        content.set_bytes(context.get_backend().get_cogl_context(), bytes, format, width, height, stride);
    else
        content.set_bytes(bytes, format, width, height, stride);
}

// Why ShowHud's image cannot be shown, or null when it can.
function imageProblem(byteCount, width, height, stride, margin, scale) {
    if (width <= 0 || height <= 0 || width > HUD_MAX_SIDE || height > HUD_MAX_SIDE)
        return `An image of ${width}x${height} pixels is not shown: each side must be 1 to ${HUD_MAX_SIDE}`;
    if (stride < width * 4 || stride > width * 4 + 64)
        return `A stride of ${stride} bytes does not suit ${width} pixels of 4 bytes`;
    if (byteCount !== stride * height)
        return `${byteCount} bytes are not ${height} rows of ${stride}`;
    if (margin < 0 || margin > HUD_MAX_SIDE)
        return `A margin of ${margin} is out of range`;
    if (!(scale >= 0.5 && scale <= 8))
        return `A scale of ${scale} is out of range`;
    return null;
}

var TavrinShell = class {
    enable() {
        this._inputSourceManager = Keyboard.getInputSourceManager();
        this._keymap = clutterBackend().get_default_seat().get_keymap();
        this._tracker = Shell.WindowTracker.get_default();
        this._launches = new LaunchTracker();
        this._handlers = [];
        this._windowHandlers = new Map();
        this._unshownWindows = new Set();
        this._following = false;

        this._hud = null;
        this._tavrinOwner = null;

        this._exported = Gio.DBusExportedObject.wrapJSObject(TAVRIN_SHELL_XML, this);
        this._exported.export(Gio.DBus.session, TAVRIN_SHELL_PATH);
        this._tavrinWatch = Gio.bus_watch_name_on_connection(Gio.DBus.session, TAVRIN_BUS_NAME,
            Gio.BusNameWatcherFlags.NONE, (_bus, _name, owner) => {
                this._tavrinOwner = owner;
                this._startFollowing();
            }, () => {
                this._tavrinOwner = null;
                this._destroyHud();
                this._stopFollowing();
            });
    }

    disable() {
        if (this._following)
            this._emit('Disabled');
        Gio.bus_unwatch_name(this._tavrinWatch);
        this._tavrinOwner = null;
        this._destroyHud();
        this._stopFollowing();
        this._exported.unexport();
        this._exported = null;
        this._launches = null;
        this._unshownWindows = null;
        this._tracker = null;
        this._keymap = null;
        this._inputSourceManager = null;
    }

    // --- the exported methods -------------------------------------------------------------------

    GetFocus() {
        return this._focus();
    }

    GetInputSources() {
        return this._sources();
    }

    GetCurrentInputSource() {
        return this._currentIndex();
    }

    ActivateInputSourceAsync([index], invocation) {
        const source = this._inputSourceManager.inputSources[index];
        if (!source) {
            invocation.return_dbus_error(NO_SUCH_SOURCE_ERROR, `No input source at index ${index}`);
            return;
        }
        // Not interactive: Tavrin restoring an application's source is no choice of the user's, so the
        // Shell's most-recently-used order is not saved for it.
        source.activate(false);
        invocation.return_value(null);
    }

    GetCapsLock() {
        return this._keymap.get_caps_lock_state();
    }

    GetMonitorScales() {
        const scales = [];
        for (let index = 0; index < global.display.get_n_monitors(); ++index)
            scales.push(global.display.get_monitor_scale(index));
        return [scales, global.display.get_primary_monitor()];
    }

    // Only Tavrin may cover the screen: the caller must own Tavrin's name now.
    ShowHudAsync([pixels, width, height, stride, monitor, anchors, margin, scale], invocation) {
        if (!this._isFromTavrin(invocation))
            return;
        const bytes = pixels instanceof GLib.Bytes ? pixels : new GLib.Bytes(pixels);
        const problem = imageProblem(bytes.get_size(), width, height, stride, margin, scale);
        if (problem) {
            invocation.return_dbus_error(BAD_IMAGE_ERROR, problem);
            return;
        }
        const index = monitor >= 0 && monitor < global.display.get_n_monitors()
            ? monitor : global.display.get_primary_monitor();
        this._hud ??= new HudActor();
        this._hud.show(bytes, width, height, stride, index, anchors, margin, scale);
        invocation.return_value(new GLib.Variant('(id)', [index, global.display.get_monitor_scale(index)]));
    }

    HideHudAsync(_parameters, invocation) {
        if (!this._isFromTavrin(invocation))
            return;
        this._hud?.hide();
        invocation.return_value(null);
    }

    _isFromTavrin(invocation) {
        if (this._tavrinOwner && invocation.get_sender() === this._tavrinOwner)
            return true;
        invocation.return_dbus_error(NOT_TAVRIN_ERROR,
            `Only the owner of ${TAVRIN_BUS_NAME} may show or hide Tavrin's HUD`);
        return false;
    }

    _destroyHud() {
        this._hud?.destroy();
        this._hud = null;
    }

    // --- following the Shell while Tavrin runs --------------------------------------------------

    _startFollowing() {
        if (this._following)
            return;
        this._following = true;
        this._connect(global.display, 'notify::focus-window', () => this._focusChanged());
        this._connect(global.display, 'window-created', (_display, window) => this._windowCreated(window));
        this._connect(this._inputSourceManager, 'sources-changed', () => this._sourcesChanged());
        this._connect(this._inputSourceManager, 'current-source-changed', () => this._currentSourceChanged());
        this._connect(this._keymap, 'state-changed', () => this._capsLockChanged());
        for (const actor of global.get_window_actors())
            this._trackWindow(actor.meta_window);
        this._lastFocus = this._focus();
        this._lastIndex = this._currentIndex();
        this._lastCapsLock = this.GetCapsLock();
        this._emit('Ready');
    }

    _stopFollowing() {
        if (!this._following)
            return;
        this._following = false;
        for (const [object, id] of this._handlers)
            object.disconnect(id);
        this._handlers = [];
        for (const [window, ids] of this._windowHandlers)
            ids.forEach(id => window.disconnect(id));
        this._windowHandlers.clear();
        this._unshownWindows.clear();
        this._launches.clear();
    }

    _connect(object, signal, handler) {
        this._handlers.push([object, object.connect(signal, handler)]);
    }

    _focusChanged() {
        // The Shell focuses a new window before it says the window is shown: its launch comes first.
        const window = global.display.focus_window;
        if (window && this._unshownWindows.has(window))
            this._windowShown(window);
        const focus = this._focus();
        if (focus.every((value, i) => value === this._lastFocus[i]))
            return;
        this._lastFocus = focus;
        this._emit('FocusChanged', new GLib.Variant('(ssui)', focus));
    }

    // A Wayland window gets its app id after it was created: it is counted once it is shown, or focused.
    _windowCreated(window) {
        if (window.is_override_redirect())
            return;
        this._unshownWindows.add(window);
        this._windowHandlers.set(window, [
            window.connect('shown', () => this._windowShown(window)),
            window.connect('unmanaged', () => this._forgetWindow(window)),
        ]);
    }

    _windowShown(window) {
        if (!this._unshownWindows.has(window))
            return;
        this._forgetWindow(window);
        if (this._trackWindow(window)) {
            const [appId, wmClass] = applicationOfWindow(this._tracker, window);
            this._emit('ApplicationLaunched', new GLib.Variant('(ssu)', [appId, wmClass, window.get_pid()]));
        }
    }

    // Whether the window is its application's first.
    _trackWindow(window) {
        if (window.is_override_redirect())
            return false;
        const [appId, wmClass] = applicationOfWindow(this._tracker, window);
        this._windowHandlers.set(window, [window.connect('unmanaged', () => this._forgetWindow(window))]);
        return this._launches.add(window, appId || wmClass || `pid:${window.get_pid()}`);
    }

    _forgetWindow(window) {
        this._windowHandlers.get(window)?.forEach(id => window.disconnect(id));
        this._windowHandlers.delete(window);
        this._unshownWindows.delete(window);
        this._launches.remove(window);
    }

    _sourcesChanged() {
        this._emit('InputSourcesChanged', new GLib.Variant('(a(sss))', [this._sources()]));
    }

    // The Shell also tells a change of the current source's properties: only another index is told.
    _currentSourceChanged() {
        const index = this._currentIndex();
        if (index === this._lastIndex)
            return;
        this._lastIndex = index;
        this._emit('CurrentInputSourceChanged', new GLib.Variant('(i)', [index]));
    }

    _capsLockChanged() {
        const on = this.GetCapsLock();
        if (on === this._lastCapsLock)
            return;
        this._lastCapsLock = on;
        this._emit('CapsLockChanged', new GLib.Variant('(b)', [on]));
    }

    // --- what is told ----------------------------------------------------------------------------

    _focus() {
        const window = global.display.focus_window;
        if (!window)
            return ['', '', 0, -1];
        return [...applicationOfWindow(this._tracker, window), window.get_pid(), window.get_monitor()];
    }

    _sources() {
        const sources = this._inputSourceManager.inputSources;
        return Object.keys(sources).map(Number).sort((a, b) => a - b)
            .map(index => [sources[index].type, sources[index].id, sources[index].displayName]);
    }

    _currentIndex() {
        return this._inputSourceManager.currentSource?.index ?? -1;
    }

    _emit(name, parameters = null) {
        this._exported.emit_signal(name, parameters);
    }
};
