// What Tavrin's desktop tests need from a headless GNOME Shell and cannot get from outside: activating
// a window by its application, making it fullscreen, leaving the overview the Shell starts in, a
// screenshot, a click, the work area and the monitor's scale, whether a window is a Wayland or an X11
// client and where it is, and an activation token as the Shell's launcher hands a program it starts;
// and, for bench/desktop/measure_session.py, the moment the stage was first painted with Tavrin's HUD
// on it. gnome_session.py installs it in the module form of the Shell under test (imports up to 44, ES
// modules from 45), which puts the Clutter, Gio, GLib, Meta, Shell, St and Main bindings in front of this.

const HELPER_XML = `<node>
  <interface name="app.tavrin.TestHelper">
    <method name="ActivateWindow">
      <arg type="s" name="app" direction="in"/>
      <arg type="b" name="found" direction="out"/>
    </method>
    <method name="WindowClasses">
      <arg type="as" name="classes" direction="out"/>
    </method>
    <method name="FocusedClass">
      <arg type="s" name="class" direction="out"/>
    </method>
    <method name="HideOverview">
      <arg type="b" name="visible" direction="out"/>
    </method>
    <method name="Screenshot">
      <arg type="s" name="path" direction="in"/>
    </method>
    <method name="Fullscreen">
      <arg type="s" name="app" direction="in"/>
      <arg type="b" name="found" direction="out"/>
    </method>
    <method name="Click">
      <arg type="d" name="x" direction="in"/>
      <arg type="d" name="y" direction="in"/>
    </method>
    <method name="WorkArea">
      <arg type="(iiii)" name="area" direction="out"/>
    </method>
    <method name="MonitorScale">
      <arg type="d" name="scale" direction="out"/>
    </method>
    <method name="WindowClient">
      <arg type="s" name="app" direction="in"/>
      <arg type="s" name="client" direction="out"/>
    </method>
    <method name="WindowRect">
      <arg type="s" name="app" direction="in"/>
      <arg type="(iiii)" name="rect" direction="out"/>
    </method>
    <method name="LaunchToken">
      <arg type="s" name="token" direction="out"/>
    </method>
    <signal name="HudPainted">
      <arg type="x" name="painted"/>
      <arg type="x" name="paint_started"/>
    </signal>
  </interface>
</node>`;

// `app` is a window's WM class or its application's desktop-entry id (with ".desktop").
function windowOf(app) {
    const tracker = Shell.WindowTracker.get_default();
    return global.display.list_all_windows().find(w =>
        w.get_wm_class() === app || tracker.get_window_app(w)?.get_id() === app);
}

// Stage units per logical pixel: the UI scale where the stage is in physical pixels, else 1.
function stageScale() {
    return St.ThemeContext.get_for_stage(global.stage).scale_factor;
}

class TestHelper {
    ActivateWindow(app) {
        const window = windowOf(app);
        if (!window)
            return false;
        window.activate(global.get_current_time());
        return true;
    }

    Fullscreen(app) {
        const window = windowOf(app);
        if (!window)
            return false;
        window.make_fullscreen();
        return true;
    }

    // A left click at logical (x, y) through a virtual pointer, as a user's.
    Click(x, y) {
        const context = global.stage.get_context?.();
        const backend = context ? context.get_backend() : Clutter.get_default_backend();
        this._pointer ??= backend.get_default_seat().create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        const time = GLib.get_monotonic_time();
        this._pointer.notify_absolute_motion(time, x * stageScale(), y * stageScale());
        this._pointer.notify_button(time + 1000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
        this._pointer.notify_button(time + 2000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
    }

    // The primary monitor's area less the Shell's panel, logical.
    WorkArea() {
        const area = Main.layoutManager.getWorkAreaForMonitor(Main.layoutManager.primaryIndex);
        const scale = stageScale();
        return [area.x / scale, area.y / scale, area.width / scale, area.height / scale].map(Math.round);
    }

    MonitorScale() {
        return global.display.get_monitor_scale(Main.layoutManager.primaryIndex);
    }

    // "wayland" or "x11" for the window of `app`, "" without one.
    WindowClient(app) {
        const window = windowOf(app);
        if (!window)
            return '';
        return window.get_client_type() === Meta.WindowClientType.WAYLAND ? 'wayland' : 'x11';
    }

    // The frame of the window of `app`, logical; empty without one.
    WindowRect(app) {
        const rect = windowOf(app)?.get_frame_rect();
        const scale = stageScale();
        return rect ? [rect.x / scale, rect.y / scale, rect.width / scale, rect.height / scale].map(Math.round)
            : [0, 0, 0, 0];
    }

    // The token the Shell's launcher puts into XDG_ACTIVATION_TOKEN for a program it starts now.
    LaunchToken() {
        const context = global.create_app_launch_context(global.display.get_current_time_roundtrip(), -1);
        const info = Gio.AppInfo.create_from_commandline('tavrin', 'Tavrin',
            Gio.AppInfoCreateFlags.SUPPORTS_STARTUP_NOTIFICATION);
        return context.get_startup_notify_id(info, []) ?? '';
    }

    WindowClasses() {
        return global.display.list_all_windows().map(w => w.get_wm_class() ?? '');
    }

    FocusedClass() {
        return global.display.focus_window?.get_wm_class() ?? '';
    }

    // Whether the overview is still shown (it hides with an animation). From then on it stays away.
    HideOverview() {
        this.overviewAway = true;
        Main.overview.hide();
        return Main.overview.visible;
    }

    ScreenshotAsync([path], invocation) {
        const stream = Gio.File.new_for_path(path).replace(null, false, Gio.FileCreateFlags.NONE, null);
        new Shell.Screenshot().screenshot(false, stream, (screenshot, result) => {
            try {
                screenshot.screenshot_finish(result);
                stream.close(null);
                invocation.return_value(null);
            } catch (e) {
                invocation.return_dbus_error('app.tavrin.TestHelper.Error.Failed', e.message);
            }
        });
    }
}

// Tavrin's HUD: the top child of the Shell's UI group that shows an image. Each show gives it a new
// image, so a new image on a mapped actor is a HUD not yet painted.
function hudImage() {
    const actor = Main.layoutManager.uiGroup.get_children().filter(a =>
        a.mapped && a.content instanceof St.ImageContent).pop();
    return actor?.content ?? null;
}

// What the Shell enables and disables, whatever its module form.
class TestHelperExport {
    constructor() {
        const helper = new TestHelper();
        this._exported = Gio.DBusExportedObject.wrapJSObject(HELPER_XML, helper);
        this._exported.export(Gio.DBus.session, '/app/tavrin/TestHelper');
        // A Shell still starting up under load opens its overview at the end of its start-up
        // animation, after the session may have left it already.
        this._overviewShown = Main.overview.connect('shown', () => {
            if (helper.overviewAway)
                Main.overview.hide();
        });
        // After the stage has painted a frame: when it held a HUD image not painted before, says when
        // the paint ended and began (the wall clock in microseconds, dbus-monitor's), for the benchmark
        // to time switches.
        this._paintedImage = null;
        this._paintStarted = 0;
        this._beforePaint = global.stage.connect('before-paint', () => {
            this._paintStarted = GLib.get_real_time();
        });
        this._afterPaint = global.stage.connect('after-paint', () => {
            const image = hudImage();
            if (image && image !== this._paintedImage) {
                this._exported.emit_signal('HudPainted',
                    new GLib.Variant('(xx)', [GLib.get_real_time(), this._paintStarted]));
            }
            this._paintedImage = image;
        });
    }

    unexport() {
        Main.overview.disconnect(this._overviewShown);
        global.stage.disconnect(this._beforePaint);
        global.stage.disconnect(this._afterPaint);
        this._exported.unexport();
    }
}
