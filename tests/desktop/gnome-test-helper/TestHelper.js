// What Tavrin's desktop tests need from a headless GNOME Shell and cannot get from outside: activating
// a window by its application, leaving the overview the Shell starts in, and a screenshot.
// gnome_session.py installs it in the module form of the Shell under test (imports up to 44, ES modules
// from 45), which puts the Gio, Shell and Main bindings in front of this.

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
  </interface>
</node>`;

class TestHelper {
    // `app` is a window's WM class or its application's desktop-entry id (with ".desktop").
    ActivateWindow(app) {
        const tracker = Shell.WindowTracker.get_default();
        const window = global.display.list_all_windows().find(w =>
            w.get_wm_class() === app || tracker.get_window_app(w)?.get_id() === app);
        if (!window)
            return false;
        window.activate(global.get_current_time());
        return true;
    }

    WindowClasses() {
        return global.display.list_all_windows().map(w => w.get_wm_class() ?? '');
    }

    FocusedClass() {
        return global.display.focus_window?.get_wm_class() ?? '';
    }

    // Whether the overview is still shown (it hides with an animation).
    HideOverview() {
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

// What the Shell enables and disables, whatever its module form.
class TestHelperExport {
    constructor() {
        this._exported = Gio.DBusExportedObject.wrapJSObject(HELPER_XML, new TestHelper());
        this._exported.export(Gio.DBus.session, '/app/tavrin/TestHelper');
    }

    unexport() {
        this._exported.unexport();
    }
}
