// What every compositor's layouts share: a selection goes to the layout the compositor lists now, and is
// taken as current only where the list still holds it when the compositor answers.
#include "platform/linux/compositor/CompositorKeyboardLayouts.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A compositor that lists what the test gives and answers a switch when the test says.
class ScriptedLayouts : public CompositorKeyboardLayouts {
public:
    using CompositorKeyboardLayouts::takeLayouts;
    using CompositorKeyboardLayouts::takeSwitch;

    QList<int> asked;
    std::function<void(int status)> answer;

protected:
    void switchLayout(int index, std::function<void(int status)> done) override {
        asked.append(index);
        answer = std::move(done);
    }
};

QList<InputSourceInfo> layouts(const QStringList& longNames) {
    QList<InputSourceInfo> sources;
    for (int index = 0; index < longNames.size(); ++index)
        sources.append(CompositorKeyboardLayouts::layoutNamed(longNames.at(index), index));
    return sources;
}

const QStringList usDeRu{QStringLiteral("English (US)"), QStringLiteral("German"), QStringLiteral("Russian")};
} // namespace

class TestCompositorKeyboardLayouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The handle is the index a layout had when listed; the compositor's list may have moved since.
    void selectAsksForTheLayoutListedNow_data() {
        QTest::addColumn<QStringList>("listedThen");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("listedNow");
        QTest::addColumn<QList<int>>("asked");
        QTest::newRow("same list") << usDeRu << 1 << usDeRu << QList<int>{1};
        QTest::newRow("list reordered: the id decides")
            << usDeRu << 0 << QStringList{"German", "English (US)"} << QList<int>{1};
        QTest::newRow("layout gone") << usDeRu << 2 << QStringList{"German", "English (US)"} << QList<int>{};
        QTest::newRow("no id, same place")
            << QStringList{"Elvish", "German"} << 0 << QStringList{"Elvish", "German"} << QList<int>{0};
        QTest::newRow("no id, moved: nothing to find it by")
            << QStringList{"Elvish", "German"} << 0 << QStringList{"German", "Elvish"} << QList<int>{};
        QTest::newRow("another layout of that id at its place")
            << QStringList{"English (US)", "German"} << 1 << QStringList{"English (US)", "German (Austria)"}
            << QList<int>{};
    }
    void selectAsksForTheLayoutListedNow() {
        QFETCH(QStringList, listedThen);
        QFETCH(int, chosen);
        QFETCH(QStringList, listedNow);
        QFETCH(QList<int>, asked);
        ScriptedLayouts compositor;
        compositor.takeLayouts(layouts(listedThen), 0);
        const InputSourceInfo source = compositor.enabledSources()->at(chosen);
        compositor.takeLayouts(layouts(listedNow), 0);

        std::optional<int> status;
        compositor.select(source, [&status](int answer) { status = answer; });
        QCOMPARE(compositor.asked, asked);
        if (asked.isEmpty()) {
            QCOMPARE(status, std::nullopt); // never inside select()
            QTRY_COMPARE(status, std::optional(int(TextInputSources::statusNotEnabled)));
        }
    }

    void aSwitchIsTakenWhereTheListStillHoldsIt_data() {
        QTest::addColumn<QStringList>("listedAtTheAnswer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("switches");
        QTest::newRow("taken") << usDeRu << 0 << "xkb:ru" << 1;
        QTest::newRow("refused") << usDeRu << 5 << "xkb:us" << 0;
        // A new keymap came meanwhile: the compositor's answer is about a list that is gone.
        QTest::newRow("keymap changed meanwhile")
            << QStringList{"English (US)", "German", "French"} << 0 << "xkb:us" << 0;
    }
    void aSwitchIsTakenWhereTheListStillHoldsIt() {
        QFETCH(QStringList, listedAtTheAnswer);
        QFETCH(int, status);
        QFETCH(QString, current);
        QFETCH(int, switches);
        ScriptedLayouts compositor;
        compositor.takeLayouts(layouts(usDeRu), 0);
        QSignalSpy switched(&compositor, &TextInputSources::selectedSourceChanged);
        std::optional<int> answered;
        compositor.select(compositor.enabledSources()->at(2), [&](int answer) {
            answered = answer;
            QCOMPARE(switched.size(), switches); // current once `done` runs
        });
        compositor.takeLayouts(layouts(listedAtTheAnswer), 0);
        compositor.answer(status);
        QCOMPARE(answered, std::optional(status));
        QCOMPARE(compositor.currentSource()->sourceID, std::optional(current));
        // The compositor's own announcement of that switch is none of its own.
        compositor.takeSwitch(compositor.enabledSources()->indexOf(*compositor.currentSource()));
        QCOMPARE(switched.size(), switches);
    }

    // A new list or a first answer is nobody's choice, and the same answer again is no news.
    void newLayoutsAreARefreshNotASwitch() {
        ScriptedLayouts compositor;
        QSignalSpy refreshed(&compositor, &TextInputSources::sourcesRefreshed);
        QSignalSpy switched(&compositor, &TextInputSources::selectedSourceChanged);
        QVERIFY(!compositor.hasAnswered());
        compositor.takeLayouts(layouts(usDeRu), 1);
        QVERIFY(compositor.hasAnswered());
        compositor.takeLayouts(layouts(usDeRu), 1);
        compositor.takeLayouts(layouts(usDeRu), 2);
        QCOMPARE(refreshed.size(), 2);
        compositor.takeSwitch(0);
        compositor.takeSwitch(3); // out of the list
        QCOMPARE(switched.size(), 1);
        compositor.takeLayouts(std::nullopt, 0); // out of reach: nothing is current
        QCOMPARE(compositor.currentSource(), std::nullopt);
        QVERIFY(!compositor.hasAnswered());
        QCOMPARE(refreshed.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestCompositorKeyboardLayouts)
#include "tst_CompositorKeyboardLayouts.moc"
