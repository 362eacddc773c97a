/*
 * Checks how an X11 keyboard group number becomes a source id, working on hand-built property
 * bytes instead of a running X server. Each data row pairs raw bytes and a zero-based group with
 * the expected id; one test body parses the bytes and compares. Input that yields no layout name
 * must give an empty optional, not an empty string.
 */
#include "platform/linux/x11/XkbRulesNames.h"

#include <QtTest>

using OptionalString = std::optional<QString>;

namespace {
// The property as the server writes it: rules, model, layouts, variants, options, each NUL-terminated.
QByteArray rulesProperty(const QList<QByteArray>& fields) {
    QByteArray value;
    // The NUL follows the last field too, and an empty field becomes a lone NUL, so later fields
    // keep their position.
    for (const QByteArray& field : fields)
        value += field + '\0';
    return value;
}
} // namespace

class TestXkbRulesNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sourceIdForGroup_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("group");
        QTest::addColumn<OptionalString>("expected");

        // Variants pair with layouts by position: ",nodeadkeys," splits into "", "nodeadkeys" and
        // "", so group 1 is de with nodeadkeys while us and ru have none.
        const QByteArray three =
            rulesProperty({"evdev", "pc105", "us,de,ru", ",nodeadkeys,", "grp:alt_shift_toggle"});
        QTest::newRow("first group, no variant") << three << 0 << OptionalString(QStringLiteral("xkb:us"));
        QTest::newRow("variant in parentheses")
            << three << 1 << OptionalString(QStringLiteral("xkb:de(nodeadkeys)"));
        QTest::newRow("empty variant of a later group")
            << three << 2 << OptionalString(QStringLiteral("xkb:ru"));
        QTest::newRow("group beyond the layouts") << three << 3 << OptionalString();
        QTest::newRow("negative group") << three << -1 << OptionalString();

        const QByteArray noVariants = rulesProperty({"evdev", "pc105", "us,de", "", ""});
        QTest::newRow("no variants at all") << noVariants << 1 << OptionalString(QStringLiteral("xkb:de"));
        // One variant for three layouts: group 0 takes bepo, and group 2 has no entry, which must
        // count as no variant.
        const QByteArray fewerVariants = rulesProperty({"evdev", "pc105", "fr,de,us", "bepo", ""});
        QTest::newRow("variant list shorter than layouts")
            << fewerVariants << 2 << OptionalString(QStringLiteral("xkb:us"));
        QTest::newRow("variant of the first of several")
            << fewerVariants << 0 << OptionalString(QStringLiteral("xkb:fr(bepo)"));
        QTest::newRow("property missing") << QByteArray() << 0 << OptionalString();
        QTest::newRow("truncated after the model")
            << rulesProperty({"evdev", "pc105"}) << 0 << OptionalString();
        // Group 1 lies inside the list, yet the name between the two commas is empty, so there is
        // no id to build.
        const QByteArray emptyLayout = rulesProperty({"evdev", "pc105", "us,,ru", "", ""});
        QTest::newRow("empty layout name") << emptyLayout << 1 << OptionalString();
    }

    void sourceIdForGroup() {
        QFETCH(QByteArray, property);
        QFETCH(int, group);
        QFETCH(OptionalString, expected);
        QCOMPARE(XkbRulesNames::fromProperty(property).sourceIdForGroup(group), expected);
    }
};

QTEST_GUILESS_MAIN(TestXkbRulesNames)
#include "tst_XkbRulesNames.moc"
