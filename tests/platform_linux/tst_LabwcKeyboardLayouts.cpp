// labwc's layouts and Caps Lock from what it sends Tavrin's own wl_keyboard: a keymap compiled by
// libxkbcommon from the layouts us,de,ru, as labwc compiles its own, and the modifiers' masks of that
// keymap. No compositor: the keyboard's state is handed the events as WaylandKeyboard hands them.
#include "platform/linux/labwc/LabwcKeyboardLayouts.h"
#include "platform/linux/wayland/WaylandCapsLockState.h"
#include "platform/linux/wayland/WaylandKeyboardState.h"

#include <QSignalSpy>
#include <QtTest>
#include <xkbcommon/xkbcommon.h>

namespace {
using Source = QPair<QString, QString>; // name, id ("" for none)

// The keymap text labwc would send for these layouts, ending with the NUL it sends too.
QByteArray keymapOf(const char* layouts) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{"evdev", "pc105", layouts, "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    QByteArray keymapText = text ? QByteArray(text, qsizetype(strlen(text)) + 1) : QByteArray();
    free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return keymapText;
}

// The mask of a modifier in that keymap (labwc's masks are its keymap's).
uint32_t maskOf(const char* modifier) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{"evdev", "pc105", "us,de,ru", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    const uint32_t mask = 1u << xkb_keymap_mod_get_index(keymap, modifier);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return mask;
}

QList<Source> sourcesOf(const std::optional<QList<InputSourceInfo>>& sources) {
    QList<Source> shown;
    for (const InputSourceInfo& source : sources.value_or(QList<InputSourceInfo>()))
        shown.append({source.localizedName.value_or(QString()), source.sourceID.value_or(QString())});
    return shown;
}

const QList<Source> usDeRu{{"English (US)", "xkb:us"}, {"German", "xkb:de"}, {"Russian", "xkb:ru"}};

// A keyboard as Tavrin's wl_keyboard sees labwc's, with the sources and Caps Lock made from it.
struct Keyboard {
    WaylandKeyboardState state;
    LabwcKeyboardLayouts layouts{state};
    WaylandCapsLockState capsLock{state};
    QSignalSpy switches{&layouts, &TextInputSources::selectedSourceChanged};
    QSignalSpy refreshes{&layouts, &TextInputSources::sourcesRefreshed};
    QSignalSpy capsLockChanges{&capsLock, &CapsLockState::capsLockChanged};

    std::optional<QString> currentId() {
        const std::optional<InputSourceInfo> current = layouts.currentSource();
        return current ? current->sourceID : std::nullopt;
    }
    // What select() answers, on the later turn it answers on.
    int select(const InputSourceInfo& source) {
        std::optional<int> answer;
        layouts.select(source, [&answer](int status) { answer = status; });
        if (answer)
            return 1000; // answered inside select(): never allowed
        QCoreApplication::processEvents();
        return answer.value_or(2000);
    }
};
} // namespace

class TestLabwcKeyboardLayouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theKeymapListsItsLayoutsUnderX11IdsAndTheCurrentOneWaitsForTheModifiers() {
        Keyboard keyboard;
        QVERIFY(!keyboard.layouts.enabledSources());
        QVERIFY(keyboard.state.takeKeymap(keymapOf("us,de,ru")));
        QCOMPARE(sourcesOf(keyboard.layouts.enabledSources()), usDeRu);
        QCOMPARE(keyboard.refreshes.count(), 1);
        // labwc sends no modifiers with the keymap: where the keyboard is, nobody has said yet.
        QCOMPARE(keyboard.currentId(), std::nullopt);
        QVERIFY(!keyboard.layouts.hasAnswered());

        keyboard.state.takeModifiers(0, 0, 0, 1);
        QCOMPARE(keyboard.currentId(), QStringLiteral("xkb:de"));
        QVERIFY(keyboard.layouts.hasAnswered());
        QCOMPARE(keyboard.switches.count(), 0); // the first answer is nobody's switch
        QCOMPARE(keyboard.refreshes.count(), 2);
    }

    void theGroupIsTheCurrentLayout_data() {
        QTest::addColumn<uint32_t>("group");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("switches");
        QTest::newRow("first layout, as before") << 0u << "xkb:us" << 0;
        QTest::newRow("second") << 1u << "xkb:de" << 1;
        QTest::newRow("third") << 2u << "xkb:ru" << 1;
        // libxkbcommon wraps a group past the last layout, as the compositor's own state does.
        QTest::newRow("past the last, wrapped") << 4u << "xkb:de" << 1;
    }
    void theGroupIsTheCurrentLayout() {
        QFETCH(uint32_t, group);
        QFETCH(QString, current);
        QFETCH(int, switches);
        Keyboard keyboard;
        keyboard.state.takeKeymap(keymapOf("us,de,ru"));
        keyboard.state.takeModifiers(0, 0, 0, 0);
        // A modifier held while switching (Alt+Shift) does not move the layout.
        keyboard.state.takeModifiers(maskOf(XKB_MOD_NAME_ALT), 0, 0, 0);
        QCOMPARE(keyboard.switches.count(), 0);
        keyboard.state.takeModifiers(maskOf(XKB_MOD_NAME_ALT) | maskOf(XKB_MOD_NAME_SHIFT), 0, 0, group);
        QCOMPARE(keyboard.currentId(), current);
        QCOMPARE(keyboard.switches.count(), switches);
        keyboard.state.takeModifiers(0, 0, 0, group); // the keys released: no second switch
        QCOMPARE(keyboard.switches.count(), switches);
    }

    void capsLockIsTheLockedLockModifier_data() {
        QTest::addColumn<uint32_t>("depressed");
        QTest::addColumn<uint32_t>("latched");
        QTest::addColumn<uint32_t>("locked");
        QTest::addColumn<bool>("isOn");
        const uint32_t lock = maskOf(XKB_MOD_NAME_CAPS);
        const uint32_t numLock = maskOf(XKB_MOD_NAME_NUM);
        QTest::newRow("locked") << 0u << 0u << lock << true;
        QTest::newRow("locked with Num Lock") << 0u << 0u << (lock | numLock) << true;
        QTest::newRow("the key held, not yet locked") << lock << 0u << 0u << false;
        QTest::newRow("latched") << 0u << lock << 0u << false;
        QTest::newRow("only Num Lock") << 0u << 0u << numLock << false;
        QTest::newRow("nothing") << 0u << 0u << 0u << false;
    }
    void capsLockIsTheLockedLockModifier() {
        QFETCH(uint32_t, depressed);
        QFETCH(uint32_t, latched);
        QFETCH(uint32_t, locked);
        QFETCH(bool, isOn);
        Keyboard keyboard;
        keyboard.state.takeKeymap(keymapOf("us,de,ru"));
        QVERIFY(keyboard.capsLock.announcesChanges());
        keyboard.state.takeModifiers(depressed, latched, locked, 1);
        QCOMPARE(keyboard.capsLock.isCapsLockOn(), isOn);
        QCOMPARE(keyboard.capsLockChanges.count(), isOn ? 1 : 0);
        keyboard.state.takeModifiers(0, 0, 0, 1);
        QCOMPARE(keyboard.capsLock.isCapsLockOn(), false);
        QCOMPARE(keyboard.capsLockChanges.count(), isOn ? 2 : 0);
    }

    void aNewKeymapReplacesTheListAndIsNoSwitch() {
        Keyboard keyboard;
        keyboard.state.takeKeymap(keymapOf("us,de,ru"));
        keyboard.state.takeModifiers(0, 0, maskOf(XKB_MOD_NAME_CAPS), 1);
        QCOMPARE(keyboard.currentId(), QStringLiteral("xkb:de"));
        // labwc reconfigured with other layouts; it tells modifiers only when they change, so the
        // last ones still hold.
        QVERIFY(keyboard.state.takeKeymap(keymapOf("fr,us(intl)")));
        QCOMPARE(
            sourcesOf(keyboard.layouts.enabledSources()),
            (QList<Source>{{"French", "xkb:fr"}, {"English (US, intl., with dead keys)", "xkb:us(intl)"}}));
        QCOMPARE(keyboard.currentId(), QStringLiteral("xkb:us(intl)"));
        QCOMPARE(keyboard.switches.count(), 0);
        QVERIFY(keyboard.capsLock.isCapsLockOn());
        QCOMPARE(keyboard.capsLockChanges.count(), 1);
    }

    void aLayoutTheRegistryDoesNotKnowKeepsItsNameWithoutAnId() {
        Keyboard keyboard;
        QByteArray keymap = keymapOf("us,de");
        QVERIFY(keymap.contains("\"German\""));
        keymap.replace("\"German\"", "\"Klingon (tlhIngan Hol)\"");
        QVERIFY(keyboard.state.takeKeymap(keymap));
        QCOMPARE(sourcesOf(keyboard.layouts.enabledSources()),
                 (QList<Source>{{"English (US)", "xkb:us"}, {"Klingon (tlhIngan Hol)", ""}}));
    }

    void aKeymapLibxkbcommonCannotCompileIsIgnored() {
        Keyboard keyboard;
        keyboard.state.takeKeymap(keymapOf("us,de,ru"));
        keyboard.state.takeModifiers(0, 0, 0, 2);
        QVERIFY(!keyboard.state.takeKeymap(QByteArray("xkb_keymap { this is no keymap };\0", 35)));
        QCOMPARE(sourcesOf(keyboard.layouts.enabledSources()), usDeRu);
        QCOMPARE(keyboard.currentId(), QStringLiteral("xkb:ru"));
    }

    void onlyTheCurrentLayoutCanBeSelected() {
        Keyboard keyboard;
        keyboard.state.takeKeymap(keymapOf("us,de,ru"));
        keyboard.state.takeModifiers(0, 0, 0, 1);
        const QList<InputSourceInfo> sources = *keyboard.layouts.enabledSources();
        QCOMPARE(keyboard.select(sources.at(1)), 0);
        // labwc cannot be asked: the answer says so, and nothing moves.
        QCOMPARE(keyboard.select(sources.at(2)), TextInputSources::statusCannotSelect);
        QCOMPARE(keyboard.select(sources.at(0)), TextInputSources::statusCannotSelect);
        QCOMPARE(keyboard.currentId(), QStringLiteral("xkb:de"));
        QCOMPARE(keyboard.switches.count(), 0);
    }

    void aKeyboardThatWentAwayLeavesNothingKnown() {
        Keyboard keyboard;
        keyboard.state.takeKeymap(keymapOf("us,de,ru"));
        keyboard.state.takeModifiers(0, 0, maskOf(XKB_MOD_NAME_CAPS), 2);
        keyboard.state.forget();
        QVERIFY(!keyboard.layouts.enabledSources());
        QCOMPARE(keyboard.currentId(), std::nullopt);
        QVERIFY(!keyboard.capsLock.isCapsLockOn());
        QCOMPARE(keyboard.capsLockChanges.count(), 2);
        // Back, as labwc sends it to a keyboard asked for anew: the list, and again no current yet.
        keyboard.state.takeKeymap(keymapOf("us,de,ru"));
        QCOMPARE(sourcesOf(keyboard.layouts.enabledSources()), usDeRu);
        QCOMPARE(keyboard.currentId(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestLabwcKeyboardLayouts)
#include "tst_LabwcKeyboardLayouts.moc"
