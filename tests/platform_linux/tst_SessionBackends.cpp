/*
 * Checks which desktop backends a session gets and which Qt platform its windows use, with tables
 * of made-up environments. The environment, the bus services that answer and, for the Qt platform,
 * two callbacks are handed in as plain values, so no display or compositor is needed. The choice
 * is tested with the built-in desktops through the announcement it leads to, then with an invented
 * desktop added to the list. The platform decision comes last; it starts from the same environment
 * but has rules of its own, such as the version of Qt.
 */
#include "platform/linux/session/SessionBackends.h"

#include "platform/linux/DesktopKind.h"
#include "platform/linux/session/KnownDesktops.h"

#include <QtTest>

using Environment = SessionBackends::Environment;
using OptionalPlatform = std::optional<QByteArray>;

namespace {
// The first two have to match the services the built-in desktops name, since compositorServices()
// is compared with them below; the third belongs to the invented desktop.
const QString kwin = QStringLiteral("org.kde.KWin");
const QString gnomeShell = QStringLiteral("org.gnome.Shell");
const QString hyprlandService = QStringLiteral("org.example.Hyprland");

// A desktop the choice does not know yet, as a new folder would describe it; never built here.
const DesktopKind hyprland{
    .key = QStringLiteral("hyprland"),
    .name = QStringLiteral("Hyprland (Wayland)"),
    .isWayland = true,
    .currentDesktop = QStringLiteral("Hyprland"),
    .busService = hyprlandService,
    .compositorVariable = {},
    .applications = QStringLiteral("applications via foreign-toplevel"),
    .layouts = QStringLiteral("layouts via fcitx5 or IBus only"),
    .capsLock = QStringLiteral("Caps Lock via keyboard LEDs"),
    .make = nullptr,
};

// XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY, XDG_CURRENT_DESKTOP, QT_QPA_PLATFORM, TAVRIN_SESSION,
// and the version of Qt
Environment environment(const char* type, const char* wayland, const char* display, const char* desktop,
                        const char* qtPlatform = "", const char* sessionOverride = "",
                        const char* qtVersion = "6.4.2") {
    // Filled by position, so the values must keep the order given above. The compositors'
    // variables are not among them and stay empty until set separately.
    return {QString::fromUtf8(type),
            QString::fromUtf8(wayland),
            QString::fromUtf8(display),
            QString::fromUtf8(desktop),
            QString::fromUtf8(qtPlatform),
            QString::fromUtf8(sessionOverride),
            QVersionNumber::fromString(QString::fromUtf8(qtVersion))};
}

// The same, with these of the compositors' variables set.
Environment withVariables(Environment environment, const QStringList& compositorVariables) {
    // Changes its own copy, and replaces the list instead of adding to it.
    environment.compositorVariables = compositorVariables;
    return environment;
}
} // namespace

class TestSessionBackends : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives an environment, the bus services that answered and the full announcement
    // expected. The announcement names the desktop and its ways to applications, layouts and Caps
    // Lock, so one string pins all four.
    void choose_data() {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QString>("announcement");

        // Spelled out in full, so a changed wording in a desktop's description fails here.
        const QString x11 =
            QStringLiteral("Session: X11: applications via EWMH, layouts via XKB, Caps Lock via XKB");
        const QString kde =
            QStringLiteral("Session: KDE Plasma (Wayland): applications via KWin script, layouts via "
                           "org.kde.keyboard, Caps Lock via keystate");
        const QString gnome =
            QStringLiteral("Session: GNOME (Wayland): applications via Tavrin's Shell extension, "
                           "input sources via Tavrin's Shell extension, Caps Lock via Tavrin's "
                           "Shell extension");
        const QString wlroots =
            QStringLiteral("Session: wlroots (Wayland): applications via foreign-toplevel, layouts "
                           "via fcitx5 or IBus only, Caps Lock via keyboard LEDs");
        const QString niri = QStringLiteral(
            "Session: niri (Wayland): applications via foreign-toplevel, layouts via niri IPC, "
            "Caps Lock via keyboard LEDs");

        QTest::newRow("X11") << environment("x11", "", ":0", "openbox") << QStringList() << x11;
        // KDE Plasma on X11 runs KWin too: X11 still decides.
        QTest::newRow("Plasma on X11") << environment("x11", "", ":0", "KDE") << QStringList{kwin} << x11;
        // The session type goes before WAYLAND_DISPLAY: with the type x11, a Wayland display in
        // the environment changes nothing.
        QTest::newRow("X11 with a stray WAYLAND_DISPLAY")
            << environment("x11", "wayland-0", ":0", "") << QStringList() << x11;
        // X11 is also the answer when the environment tells nothing.
        QTest::newRow("nothing set") << environment("", "", "", "") << QStringList() << x11;
        QTest::newRow("Plasma on Wayland")
            << environment("wayland", "wayland-0", ":1", "KDE") << QStringList{kwin} << kde;
        // Either sign is enough for KDE: here the bus service without a name, in the next row the
        // name without the service. A KWin that is slow to reach the bus therefore does not change
        // the choice.
        QTest::newRow("KWin answers, no desktop named")
            << environment("wayland", "wayland-0", ":1", "") << QStringList{kwin} << kde;
        // XDG_CURRENT_DESKTOP is a list separated by colons, and KDE is found in second place.
        QTest::newRow("desktop list naming KDE, KWin not yet on the bus")
            << environment("wayland", "wayland-0", "", "plasma:KDE") << QStringList() << kde;
        QTest::newRow("GNOME") << environment("wayland", "wayland-0", ":0", "ubuntu:GNOME")
                               << QStringList{gnomeShell} << gnome;
        QTest::newRow("GNOME Shell answers")
            << environment("wayland", "wayland-0", ":0", "") << QStringList{gnomeShell} << gnome;
        const QString sway =
            QStringLiteral("Session: sway (Wayland): applications via foreign-toplevel, layouts via sway "
                           "IPC, Caps Lock via keyboard LEDs");
        Environment swaySession = environment("wayland", "wayland-1", ":0", "sway");
        // Holds the names of the variables that are set, not their values.
        swaySession.compositorVariables = QStringList{QStringLiteral("SWAYSOCK")};
        QTest::newRow("sway") << swaySession << QStringList() << sway;
        // Its variable is what tells sway: a desktop that only names itself sway runs as any wlroots one.
        QTest::newRow("named sway, no SWAYSOCK")
            << environment("wayland", "wayland-1", ":0", "sway") << QStringList() << wlroots;
        // An override needs neither the variable nor the desktop's name.
        QTest::newRow("override: sway")
            << environment("wayland", "wayland-1", ":0", "", "", "sway") << QStringList() << sway;
        // This row and the next differ in the variable alone. The desktop list names labwc in
        // both, but that does not select it: with LABWC_PID the session runs as wlroots, with
        // other ways to layouts and Caps Lock.
        QTest::newRow("labwc 0.8.2 on: LABWC_VER")
            << withVariables(environment("wayland", "wayland-0", ":0", "labwc:wlroots"), {"LABWC_VER"})
            << QStringList()
            << QStringLiteral("Session: labwc (Wayland): applications via foreign-toplevel, layouts via the "
                              "Wayland keyboard (shown and remembered; restoring needs fcitx5 or IBus), "
                              "Caps Lock via the Wayland keyboard");
        // Before 0.8.2 labwc set LABWC_PID alone, and told only the focused window of the modifiers.
        QTest::newRow("labwc before 0.8.2")
            << withVariables(environment("wayland", "wayland-0", ":0", "labwc:wlroots"), {"LABWC_PID"})
            << QStringList() << wlroots;
        // Unlike sway, niri is told by its variable or by its name: this row leaves the name
        // empty, the next one leaves out the variable.
        Environment niriSession = environment("wayland", "wayland-1", ":0", "");
        niriSession.compositorVariables = QStringList{QStringLiteral("NIRI_SOCKET")};
        QTest::newRow("niri, told by NIRI_SOCKET") << niriSession << QStringList() << niri;
        QTest::newRow("niri, told by XDG_CURRENT_DESKTOP")
            << environment("wayland", "wayland-1", ":0", "niri") << QStringList() << niri;
        // The override also wins over a different desktop named by the session.
        QTest::newRow("override: niri")
            << environment("wayland", "wayland-1", ":0", "sway", "", "niri") << QStringList() << niri;
        // The type tty with WAYLAND_DISPLAY set counts as Wayland, as for a compositor started
        // from a console. The name Hyprland without its instance variable leads to wlroots.
        QTest::newRow("Hyprland from a console")
            << environment("tty", "wayland-1", "", "Hyprland") << QStringList() << wlroots;
        Environment hyprlandSession = environment("wayland", "wayland-1", ":0", "Hyprland");
        hyprlandSession.compositorVariables = {QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE")};
        QTest::newRow("Hyprland's instance variable")
            << hyprlandSession << QStringList()
            << QStringLiteral("Session: Hyprland (Wayland): applications via foreign-toplevel, layouts via "
                              "Hyprland IPC, Caps Lock via keyboard LEDs");
        // An override crosses between X11 and Wayland in both directions. Here KDE is taken
        // although the session is X11 and no KWin answers; in the next row X11 is taken although
        // KWin does.
        QTest::newRow("override: kde in an X11 session")
            << environment("x11", "", ":0", "", "", "kde") << QStringList() << kde;
        QTest::newRow("override: x11 in Plasma on Wayland")
            << environment("wayland", "wayland-0", ":1", "KDE", "", "x11") << QStringList{kwin} << x11;
        // Trimmed and compared without regard to case, so " WLRoots " finds wlroots.
        QTest::newRow("override: any case, spaces")
            << environment("x11", "", ":0", "", "", " WLRoots ") << QStringList() << wlroots;
        QTest::newRow("override: gnome")
            << environment("wayland", "wayland-0", ":0", "sway", "", "gnome") << QStringList() << gnome;
    }

    void choose() {
        QFETCH(Environment, environment);
        QFETCH(QStringList, answering);
        QFETCH(QString, announcement);
        const SessionBackends session = SessionBackends::choose(environment, answering);
        QCOMPARE(session.announcement(), announcement);
        // The overrides in the table are all known ones; a rejected one has its own test below.
        QVERIFY(!session.rejectedOverride);
        // Follows the desktop chosen, not the session type: KDE forced in an X11 session has to
        // report Wayland.
        QCOMPARE(session.isWayland(), session.desktop().key != QLatin1String("x11"));
    }

    // A desktop that the session names goes before the one that serves every Wayland session, wherever
    // it stands in the list; among the named ones, the earlier wins.
    void chooseAmongOtherDesktops_data() {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QString>("chosen");

        // In choose_data this name without a variable leads to wlroots. Here the list also holds
        // an entry that goes by the name, and it wins over the catch-all.
        QTest::newRow("named by XDG_CURRENT_DESKTOP") << environment("wayland", "wayland-1", ":0", "Hyprland")
                                                      << QStringList() << QStringLiteral("hyprland");
        QTest::newRow("named by its service") << environment("wayland", "wayland-1", ":0", "")
                                              << QStringList{hyprlandService} << QStringLiteral("hyprland");
        // Both entries match. kde stands earlier in the list of desktops, where the invented one
        // is last.
        QTest::newRow("KDE named too: the earlier")
            << environment("wayland", "wayland-0", ":1", "KDE:Hyprland") << QStringList()
            << QStringLiteral("kde");
        // sway is named, but its own entry goes by SWAYSOCK, which is not set, so the catch-all
        // takes the session.
        QTest::newRow("named by nothing: the catch-all") << environment("wayland", "wayland-1", ":0", "sway")
                                                         << QStringList() << QStringLiteral("wlroots");
        // The invented desktop matches by name and by service, yet it is a Wayland one, and the
        // session type rules it out.
        QTest::newRow("X11 session: only X11 desktops")
            << environment("x11", "", ":0", "Hyprland") << QStringList{hyprlandService}
            << QStringLiteral("x11");
        // The session type does not bind an override: an X11 session gets a Wayland desktop here.
        QTest::newRow("override") << environment("x11", "", ":0", "", "", "Hyprland") << QStringList()
                                  << QStringLiteral("hyprland");
    }

    void chooseAmongOtherDesktops() {
        QFETCH(Environment, environment);
        QFETCH(QStringList, answering);
        QFETCH(QString, chosen);
        // The made-up desktop stands after the catch-all, so the order alone cannot pick it.
        QList<const DesktopKind*> desktops = knownDesktops();
        // The list holds pointers, so the entry must outlive both the list and the session chosen
        // from it; a constant at file level does.
        desktops.append(&hyprland);
        const SessionBackends session = SessionBackends::choose(environment, answering, desktops);
        QCOMPARE(session.desktop().key, chosen);
        QVERIFY(!session.rejectedOverride);
    }

    void compositorServicesAndOverridesComeFromTheDesktops() {
        // Both comparisons include the order. Of the eight desktops that can be forced, two name a
        // bus service; a desktop added to the known ones has to be added here as well.
        QCOMPARE(SessionBackends::compositorServices(), (QStringList{kwin, gnomeShell}));
        QCOMPARE(SessionBackends::sessionOverrides(),
                 (QStringList{QStringLiteral("x11"), QStringLiteral("kde"), QStringLiteral("sway"),
                              QStringLiteral("hyprland"), QStringLiteral("niri"), QStringLiteral("labwc"),
                              QStringLiteral("wlroots"), QStringLiteral("gnome")}));
    }

    // "plasma" is not a desktop's key. The choice goes on as if there were no override and finds
    // KDE by its name and by KWin, while the rejected text is kept so that it can be reported.
    void unknownOverrideIsReportedAndIgnored() {
        const SessionBackends session =
            SessionBackends::choose(environment("wayland", "wayland-0", ":1", "KDE", "", "plasma"), {kwin});
        QCOMPARE(session.rejectedOverride, std::optional<QString>(QStringLiteral("plasma")));
        QCOMPARE(session.desktop().key, QStringLiteral("kde"));
        QCOMPARE(session.name(), QStringLiteral("KDE Plasma (Wayland)"));
    }

    // The fallback is applied after the choice, so the session is not const here. It changes the
    // Caps Lock part of the announcement, from keystate to keyboard LEDs with the reason in
    // parentheses, and leaves the rest as chosen.
    void keystateRefusedIsToldInTheAnnouncement() {
        SessionBackends session =
            SessionBackends::choose(environment("wayland", "wayland-0", ":1", "KDE"), {kwin});
        session.fallBackToKeyboardLeds(QStringLiteral("KWin refused keystate"));
        QCOMPARE(session.capsLockFallbackReason,
                 std::optional<QString>(QStringLiteral("KWin refused keystate")));
        QCOMPARE(session.announcement(),
                 QStringLiteral("Session: KDE Plasma (Wayland): applications via KWin script, layouts via "
                                "org.kde.keyboard, Caps Lock via keyboard LEDs (KWin refused keystate)"));
    }

    // An empty platform means that none is asked for and Qt decides. An empty askedDesktop means
    // that the overlay callback must not be called at all.
    void qtPlatform_data() {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<bool>("offersOverlay");
        QTest::addColumn<bool>("xServerAccepts");
        QTest::addColumn<OptionalPlatform>("platform");
        QTest::addColumn<bool>("hudMayNotStayOnTop");
        QTest::addColumn<bool>("xwaylandRefused");
        QTest::addColumn<QString>("askedDesktop"); // whose overlay was asked about, if any

        QTest::newRow("X11: Qt's own choice") << environment("x11", "", ":0", "") << true << true
                                              << OptionalPlatform() << false << false << QString();
        // Not asked outside Wayland: an X11 session without its server is told about elsewhere.
        QTest::newRow("X11 refusing: still Qt's own choice")
            << environment("x11", "", ":0", "") << true << false << OptionalPlatform() << false << false
            << QString();
        // Qt tries the plugins of such a list from left to right. xcb joins it because DISPLAY is
        // set and the server accepts.
        QTest::newRow("KDE with the overlay: Wayland, then Xwayland")
            << environment("wayland", "wayland-0", ":1", "KDE") << true << true
            << OptionalPlatform("wayland;xcb") << false << false << QStringLiteral("kde");
        // The question goes to wlroots, not sway: the desktop is chosen by the same rules as the
        // backends, and SWAYSOCK is not set.
        QTest::newRow("sway from a console with the overlay: Wayland, then Xwayland")
            << environment("tty", "wayland-1", ":0", "sway") << true << true
            << OptionalPlatform("wayland;xcb") << false << false << QStringLiteral("wlroots");
        // Without a DISPLAY there is no Xwayland to fall back to, so Wayland stands alone.
        QTest::newRow("Hyprland with the overlay, without Xwayland: Wayland")
            << environment("wayland", "wayland-1", "", "Hyprland") << true << true
            << OptionalPlatform("wayland") << false << false << QStringLiteral("wlroots");
        // The overlay is asked about and declined, so xcb is set alone, without Wayland as a
        // second choice.
        QTest::newRow("KDE without the overlay, with Xwayland: xcb")
            << environment("wayland", "wayland-0", ":1", "KDE") << false << true << OptionalPlatform("xcb")
            << false << false << QStringLiteral("kde");
        // Qt before 6.8 draws no title bars on GNOME's Wayland: the Shell is not even asked.
        QTest::newRow("GNOME, Qt 6.4, with Xwayland: xcb")
            << environment("wayland", "wayland-0", ":1", "GNOME", "", "", "6.4.2") << true << true
            << OptionalPlatform("xcb") << false << false << QString();
        // Just below the limit; the next row, with 6.8.2, is just above it.
        QTest::newRow("GNOME, Qt 6.7: xcb")
            << environment("wayland", "wayland-0", ":1", "GNOME", "", "", "6.7.3") << true << true
            << OptionalPlatform("xcb") << false << false << QString();
        QTest::newRow("GNOME, Qt 6.8, the extension shows the HUD: Wayland, then Xwayland")
            << environment("wayland", "wayland-0", ":1", "GNOME", "", "", "6.8.2") << true << true
            << OptionalPlatform("wayland;xcb") << false << false << QStringLiteral("gnome");
        // Versions have to be compared by number: as text, "6.11" would sort before "6.8" and
        // wrongly count as too old.
        QTest::newRow("GNOME, Qt 6.11, the extension shows the HUD, no Xwayland: Wayland")
            << environment("wayland", "wayland-0", "", "ubuntu:GNOME", "", "", "6.11.2") << true << true
            << OptionalPlatform("wayland") << false << false << QStringLiteral("gnome");
        // The HUD would be a window, which stays on top only on X11.
        QTest::newRow("GNOME, Qt 6.8, the extension does not show the HUD: xcb")
            << environment("wayland", "wayland-0", ":1", "GNOME", "", "", "6.8.2") << false << true
            << OptionalPlatform("xcb") << false << false << QStringLiteral("gnome");
        // Nothing is left that keeps the HUD on top, so no platform is set and the warning flag is
        // raised. Xwayland is absent here and not refusing, so xwaylandRefused stays false.
        QTest::newRow("GNOME, Qt 6.8, neither the extension nor Xwayland: native, with a warning")
            << environment("wayland", "wayland-0", "", "GNOME", "", "", "6.8.2") << false << true
            << OptionalPlatform() << true << false << QStringLiteral("gnome");
        // The rule for older Qt follows the chosen desktop, not the session's name:
        // XDG_CURRENT_DESKTOP says KDE, yet the override to GNOME leads to xcb without a question.
        QTest::newRow("GNOME's backends by override, Qt 6.4: xcb")
            << environment("wayland", "wayland-0", ":1", "KDE", "", "gnome", "6.4.2") << true << true
            << OptionalPlatform("xcb") << false << false << QString();
        QTest::newRow("GNOME's backends by override, Qt 6.8: its extension is asked")
            << environment("wayland", "wayland-0", ":1", "KDE", "", "gnome", "6.8.2") << true << true
            << OptionalPlatform("wayland;xcb") << false << false << QStringLiteral("gnome");
        // The same outcome as for GNOME without its extension, so the warning does not depend on
        // the desktop.
        QTest::newRow("Wayland without Xwayland nor overlay: native, with a warning")
            << environment("wayland", "wayland-0", "", "KDE") << false << true << OptionalPlatform() << true
            << false << QStringLiteral("kde");
        // The environment's default Qt is 6.4.2, for which GNOME would get xcb. The server
        // refuses, so Wayland is what remains, and both flags are raised. The overlay is not asked
        // about although the row offers one.
        QTest::newRow("Xwayland refuses: Wayland, with a warning")
            << environment("wayland", "wayland-0", ":1", "GNOME") << true << false
            << OptionalPlatform("wayland") << true << true << QString();
        // A platform set by the user ends the decision early: the refusing server raises no flag
        // and no overlay is asked about.
        QTest::newRow("the user's QT_QPA_PLATFORM stands")
            << environment("wayland", "wayland-0", ":1", "KDE", "xcb") << true << false << OptionalPlatform()
            << false << false << QString();
        // The session override picks backends, not the way Tavrin's windows are drawn.
        QTest::newRow("override does not change the platform")
            << environment("x11", "", ":0", "", "", "kde") << true << true << OptionalPlatform() << false
            << false << QString();
    }

    void qtPlatform() {
        QFETCH(Environment, environment);
        QFETCH(bool, offersOverlay);
        QFETCH(OptionalPlatform, platform);
        QFETCH(bool, xServerAccepts);
        QFETCH(bool, hudMayNotStayOnTop);
        QFETCH(bool, xwaylandRefused);
        QFETCH(QString, askedDesktop);
        // A list and not a single key, so that asking twice fails as well as asking about the
        // wrong desktop.
        QStringList askedDesktops;
        const SessionBackends::QtPlatform choice = SessionBackends::qtPlatform(
            environment,
            [&](const DesktopKind& desktop) {
                // Noted before answering, so a desktop that declines is recorded too.
                askedDesktops.append(desktop.key);
                return offersOverlay;
            },
            [&](const QString&) { return xServerAccepts; });
        QCOMPARE(choice.platform, platform);
        QCOMPARE(choice.hudMayNotStayOnTop, hudMayNotStayOnTop);
        QCOMPARE(choice.xwaylandRefused, xwaylandRefused);
        QCOMPARE(askedDesktops, askedDesktop.isEmpty() ? QStringList() : QStringList{askedDesktop});
    }
};

QTEST_GUILESS_MAIN(TestSessionBackends)
#include "tst_SessionBackends.moc"
