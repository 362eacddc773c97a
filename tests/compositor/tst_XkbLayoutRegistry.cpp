// xkeyboard-config's names, as the registry installed here (xkb-data) has them: the same files sway,
// Hyprland and niri compile their keymaps from.
#include "platform/linux/compositor/CompositorKeyboardLayouts.h"
#include "platform/linux/compositor/XkbLayoutRegistry.h"

#include <QtTest>

using Layout = XkbLayoutRegistry::Layout;
Q_DECLARE_METATYPE(std::optional<Layout>)

class TestXkbLayoutRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longNamesAndLayouts_data() {
        QTest::addColumn<QString>("longName");
        QTest::addColumn<std::optional<Layout>>("layout");
        QTest::addColumn<QString>("sourceId");
        QTest::newRow("a layout") << "English (US)" << std::optional(Layout{"us", ""}) << "xkb:us";
        QTest::newRow("another") << "German" << std::optional(Layout{"de", ""}) << "xkb:de";
        QTest::newRow("a variant") << "English (US, intl., with dead keys)"
                                   << std::optional(Layout{"us", "intl"}) << "xkb:us(intl)";
        QTest::newRow("a variant of a layout named alike")
            << "German (no dead keys)" << std::optional(Layout{"de", "nodeadkeys"}) << "xkb:de(nodeadkeys)";
        // A keymap of a program's own (or a name in another language) keeps its name and has no id.
        QTest::newRow("unknown") << "Elvish (Tengwar)" << std::optional<Layout>() << QString();
        QTest::newRow("a short name is no long one") << "us" << std::optional<Layout>() << QString();
    }
    void longNamesAndLayouts() {
        QFETCH(QString, longName);
        QFETCH(std::optional<Layout>, layout);
        QFETCH(QString, sourceId);
        const XkbLayoutRegistry& registry = XkbLayoutRegistry::shared();
        QCOMPARE(registry.layoutNamed(longName), layout);
        if (layout)
            QCOMPARE(registry.longName(*layout), longName);

        // What the compositors' layouts make of it: the X11 session's id, the long name shown, the index
        // kept.
        const InputSourceInfo named = CompositorKeyboardLayouts::layoutNamed(longName, 3);
        QCOMPARE(named.sourceID, sourceId.isEmpty() ? std::nullopt : std::optional(sourceId));
        QCOMPARE(named.localizedName, std::optional(longName));
        QCOMPARE(named.handle, QVariant(3));
        if (layout) {
            const InputSourceInfo fromNames =
                CompositorKeyboardLayouts::layoutOf(layout->layout, layout->variant, 3);
            QCOMPARE(fromNames, named);
        }
    }

    void aLayoutTheRulesDoNotKnowKeepsItsShortName() {
        QCOMPARE(XkbLayoutRegistry::shared().longName({"xx", "yy"}), QString());
        const InputSourceInfo layout = CompositorKeyboardLayouts::layoutOf(" xx", "yy ", 0);
        QCOMPARE(layout.localizedName, std::optional(QStringLiteral("xx(yy)")));
        QCOMPARE(layout.sourceID, std::optional(QStringLiteral("xkb:xx(yy)")));
    }
};

QTEST_GUILESS_MAIN(TestXkbLayoutRegistry)
#include "tst_XkbLayoutRegistry.moc"
