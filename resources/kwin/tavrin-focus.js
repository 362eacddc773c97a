// Tells Tavrin which application is in front and when a window opens or closes: the window's
// application id, its process and the output it is on. Nothing else leaves KWin.
// Plasma 6 names these signals and properties after windows, Plasma 5.27 after clients.
// Tavrin puts `const scriptName = "...";` before this text: the name KWin loaded it under.
const service = "app.tavrin.Tavrin";
const path = "/app/tavrin/Tavrin/KWin";
const iface = "app.tavrin.Tavrin.KWin1";
const isPlasma6 = workspace.windowActivated !== undefined;

function windowKey(window) {
    return String(window.internalId);
}

// A whole number, 0 for anything else: callDBus drops undefined arguments, and a call short of one
// would reach no method.
function whole(value) {
    const number = Number(value);
    return isFinite(number) ? Math.round(number) : 0;
}

// KWin up to 6.5 gives a QRect, 6.6 on a KWin::Rect gadget whose fields a plain script engine may not
// see; an output without a readable geometry is found by its name alone.
function rectangle(value) {
    try {
        if (value)
            return { x: whole(value.x), y: whole(value.y), width: whole(value.width), height: whole(value.height) };
    } catch (error) {
    }
    return { x: 0, y: 0, width: 0, height: 0 };
}

function output(window) {
    if (isPlasma6) {
        const screen = window.output;
        return { name: screen ? String(screen.name || "") : "", geometry: rectangle(screen ? screen.geometry : null) };
    }
    return { name: "", geometry: rectangle(workspace.clientArea(KWin.ScreenArea, window.screen, workspace.currentDesktop)) };
}

function reportAdded(window, existing) {
    if (!window)
        return;
    callDBus(service, path, iface, "WindowAdded", windowKey(window), window.desktopFileName || "",
             window.resourceClass || "", window.pid || 0, existing);
}

function reportRemoved(window) {
    if (window)
        callDBus(service, path, iface, "WindowRemoved", windowKey(window));
}

function reportActivated(window) {
    if (!window) {
        callDBus(service, path, iface, "WindowActivated", "", "", "", 0, "", 0, 0, 0, 0);
        return;
    }
    const where = output(window);
    callDBus(service, path, iface, "WindowActivated", windowKey(window), window.desktopFileName || "",
             window.resourceClass || "", window.pid || 0, where.name, where.geometry.x, where.geometry.y,
             where.geometry.width, where.geometry.height);
}

callDBus(service, path, iface, "ScriptStarted", scriptName);
const windows = isPlasma6 ? workspace.windowList() : workspace.clientList();
for (let i = 0; i < windows.length; ++i)
    reportAdded(windows[i], true);
reportActivated(isPlasma6 ? workspace.activeWindow : workspace.activeClient);

if (isPlasma6) {
    workspace.windowAdded.connect(window => reportAdded(window, false));
    workspace.windowRemoved.connect(reportRemoved);
    workspace.windowActivated.connect(reportActivated);
} else {
    workspace.clientAdded.connect(window => reportAdded(window, false));
    workspace.clientRemoved.connect(reportRemoved);
    workspace.clientActivated.connect(reportActivated);
}
