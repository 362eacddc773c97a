/*
 * Tests the input source filter and InputMethodManager against a fake system framework and a fake
 * main queue. A test fills the fake's source list, builds a manager on it, and then either
 * switches the current source or asks the manager to select or read one. Answers to such requests
 * arrive through the queue, so nothing is delivered until the test runs it; this lets a test
 * change the system, or destroy the manager, between a question and its answer. Each test builds
 * its own queue and sources, with the manager declared last so that it is destroyed before them.
 */
#include "fakes/FakeMainQueue.h"
#include "fakes/FakeTextInputSources.h"
#include "fakes/StdoutCapture.h"
#include "input_sources/InputMethodManager.h"
#include "input_sources/InputSourceFilter.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

// QTest can carry a type in a data column, and QFETCH can read it back, only if it is a known
// metatype.
Q_DECLARE_METATYPE(InputSourceInfo)

namespace {
// A plain keyboard layout, which passes the filter unless its name or id holds an excluded word.
InputSourceInfo source(const QString& name, const QString& id) {
    return FakeTextInputSources::layout(name, id);
}

// Runs `ask` through to its answer on the queue. None when it answered inside the call, which must never
// be, or not at all.
template <typename Answer>
std::optional<Answer> answerOf(FakeMainQueue& queue,
                               const std::function<void(std::function<void(Answer)>)>& ask) {
    std::optional<Answer> answer;
    // True only while ask() itself is running, which is how the callback knows that it was called
    // too early.
    bool isAsking = true;
    bool cameAtOnce = false;
    // The callback refers to locals of this function; that holds because the queue is run to idle
    // before they go out of scope.
    ask([&](Answer given) {
        cameAtOnce = isAsking;
        answer.emplace(given); // not =, which leaves an empty optional answer empty
    });
    isAsking = false;
    queue.runUntilIdle();
    // An early answer is turned into none, which equals no expected result, so the caller's
    // QCOMPARE fails.
    return cameAtOnce ? std::nullopt : answer;
}

std::optional<SelectionResult> selectByName(InputMethodManager& manager, FakeMainQueue& queue,
                                            const QString& name) {
    return answerOf<SelectionResult>(queue, [&](auto done) { manager.selectInputMethodByName(name, done); });
}

std::optional<SelectionResult> selectByID(InputMethodManager& manager, FakeMainQueue& queue,
                                          const QString& id) {
    return answerOf<SelectionResult>(queue,
                                     [&](auto done) { manager.selectInputMethodBySourceID(id, done); });
}
// Wrapped in optionals to have the same type as what selectByName() and selectByID() return; a
// missing answer then differs from all three.
const auto selected = std::optional(SelectionResult::selected);
const auto notEnabled = std::optional(SelectionResult::notEnabled);
const auto failed = std::optional(SelectionResult::failed);
} // namespace

class InputMethodManagerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filter_data() {
        QTest::addColumn<InputSourceInfo>("info");
        QTest::addColumn<bool>("isListed");
        const InputSourceInfo layout = source("German", "xkb:de");
        // Copies the listed layout and changes one thing in it, so a row expecting false can fail
        // the filter for that reason alone.
        auto with = [&](auto change) {
            InputSourceInfo info = layout;
            change(info);
            return info;
        };
        QTest::newRow("keyboard layout") << layout << true;
        QTest::newRow("input mode") << FakeTextInputSources::inputMode("Pinyin", "fcitx:pinyin") << true;
        // A missing id or name cannot contain an excluded word, so it does not hide the source. A
        // missing capability, category or type does.
        QTest::newRow("no id, name passes") << with([](auto& i) { i.sourceID.reset(); }) << true;
        QTest::newRow("no name, id passes") << with([](auto& i) { i.localizedName.reset(); }) << true;
        QTest::newRow("not select-capable") << with([](auto& i) { i.isSelectCapable = false; }) << false;
        QTest::newRow("select-capable unknown") << with([](auto& i) { i.isSelectCapable.reset(); }) << false;
        QTest::newRow("other category") << with([](auto& i) { i.category = "paletteInputSource"; }) << false;
        QTest::newRow("no category") << with([](auto& i) { i.category.reset(); }) << false;
        QTest::newRow("other type") << with([](auto& i) { i.type = "keyboardInputMethodWithoutModes"; })
                                    << false;
        QTest::newRow("no type") << with([](auto& i) { i.type.reset(); }) << false;
        QTest::newRow("id with PressAndHold")
            << with([](auto& i) { i.sourceID = "com.apple.PressAndHold"; }) << false;
        QTest::newRow("id with CharacterPalette")
            << with([](auto& i) { i.sourceID = "com.apple.CharacterPaletteIM"; }) << false;
        QTest::newRow("name with Emoji")
            << with([](auto& i) { i.localizedName = "Emoji & Symbols"; }) << false;
        // The excluded words are matched anywhere in the text and without regard to case:
        // "SYMBOLS" is caught by "Symbol".
        QTest::newRow("name with Symbol") << with([](auto& i) { i.localizedName = "Math SYMBOLS"; }) << false;
        QTest::newRow("id with extension") << with([](auto& i) { i.sourceID = "ibus:Extension"; }) << false;
        QTest::newRow("id with functionrow") << with([](auto& i) { i.sourceID = "x.FunctionRow"; }) << false;
        // With spaces between the words the name does not contain "PressAndHold", whatever the
        // case.
        QTest::newRow("press and hold in words passes")
            << with([](auto& i) { i.localizedName = "Press and Hold"; }) << true;
    }
    void filter() {
        QFETCH(InputSourceInfo, info);
        QFETCH(bool, isListed);
        QCOMPARE(InputSourceFilter::isListedInputSource(info), isListed);
    }

    void availableInputMethods_data() {
        QTest::addColumn<QStringList>("rawNames");
        QTest::addColumn<QStringList>("expected");
        // Sorting goes by code point, not by alphabet: B is U+0042, a is U+0061 and b is U+0062.
        QTest::newRow("capitals before small letters")
            << QStringList{"b", "B", "a"} << QStringList{"B", "a", "b"};
        QTest::newRow("Latin before Chinese")
            << QStringList{"五笔", "Deutsch"} << QStringList{"Deutsch", "五笔"};
        // Three of the four raw names map to ABC, and the list holds each display name once.
        QTest::newRow("ABC, U.S. and English are one entry")
            << QStringList{"U.S.", "Deutsch", "ABC", "English"} << QStringList{"ABC", "Deutsch"};
        // The first spelling is c followed by a combining cedilla, the second a single ç. They
        // count as one name, and the spelling met first is the one kept.
        QTest::newRow("canonically equal names are one entry")
            << QStringList{"Franc\u0327ais", "Fran\u00e7ais"} << QStringList{"Franc\u0327ais"};
        // Composed, the first name is é, U+00E9, which sorts after f, U+0066. Compared as stored
        // it would start with e, U+0065, and come first. The list still returns the name as it was
        // spelled.
        QTest::newRow("order after composing") << QStringList{"e\u0301", "f"} << QStringList{"f", "e\u0301"};
        // U+20000 is stored as the surrogates D840 DC00, below U+FF21 in code units but not in code points.
        QTest::newRow("astral characters after the BMP")
            << QStringList{"\U00020000", "\uFF21"} << QStringList{"\uFF21", "\U00020000"};
        QTest::newRow("pinyin variants are one entry")
            << QStringList{"Pinyin - Simplified", "搜狗拼音"} << QStringList{"简体拼音"};
    }
    void availableInputMethods() {
        QFETCH(QStringList, rawNames);
        QFETCH(QStringList, expected);
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        // Every source gets an id of its own, so entries can only be merged because of their
        // names.
        for (int i = 0; i < rawNames.size(); ++i)
            sources.sources.append(source(rawNames.at(i), QStringLiteral("id%1").arg(i)));
        InputMethodManager manager(sources, queue);
        QCOMPARE(manager.availableInputMethods(), expected);
    }

    void availableInputMethodsHidesUnlistedSources() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        // This source passes the filter on its id, but without a name there is nothing to list it
        // under.
        InputSourceInfo nameless = source("x", "xkb:x");
        nameless.localizedName.reset();
        sources.sources = {source("Emoji & Symbols", "emoji"), nameless, source("German", "xkb:de")};
        InputMethodManager manager(sources, queue);
        QCOMPARE(manager.availableInputMethods(), QStringList{"German"});
        // When the system gives no list the result is empty; the German entry from the call before
        // is not kept.
        sources.listUnavailable = true;
        QCOMPARE(manager.availableInputMethods(), QStringList{});
    }

    void startsWithTheCurrentSourceAndFollowsTheSystem() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        sources.sources = {source("U.S.", "xkb:us"), source("German", "xkb:de"), source("English", "xkb:gb")};
        sources.currentIndex = 1;
        InputMethodManager manager(sources, queue);
        // No refresh has been asked for yet, so the constructor must have read the current source.
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("German"));

        // Set up after construction, so the first reading is not counted.
        QSignalSpy changes(&manager, &InputMethodManager::currentInputMethodChanged);
        sources.userSelects("xkb:us");
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("ABC"));
        // Another source with the same display name is no change.
        sources.userSelects("xkb:gb");
        // "U.S." and "English" both display as ABC. Neither the switch nor this explicit refresh
        // may signal again, which leaves the one change from German to ABC.
        manager.updateCurrentInputMethod();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("ABC"));
    }

    void keepsTheLastNameWhenTheSystemCannotTell() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        // With no source at all the manager falls back to the name for "not detected", and there
        // is nothing to save.
        InputMethodManager undetected(sources, queue);
        QCOMPARE(undetected.currentInputMethod(), QStringLiteral("未检测"));
        QCOMPARE(undetected.currentSavedInputMethod(), std::nullopt);

        InputSourceInfo nameless = source("x", "xkb:x");
        nameless.localizedName.reset();
        sources.sources = {source("German", "xkb:de"), nameless};
        sources.currentIndex = 0;
        InputMethodManager manager(sources, queue);
        QSignalSpy changes(&manager, &InputMethodManager::currentInputMethodChanged);
        // First a current source without a name, then no current source: both refreshes must leave
        // German in place without a signal.
        sources.currentIndex = 1;
        manager.updateCurrentInputMethod();
        sources.currentIndex = -1;
        manager.updateCurrentInputMethod();
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("German"));
        QCOMPARE(changes.count(), 0);
        // The savable reading does not fall back on the kept name: it is empty when the system
        // cannot name the source now.
        QCOMPARE(manager.currentSavedInputMethod(), std::nullopt);
    }

    void currentSavedInputMethodCarriesTheIdWhenKnown() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        InputSourceInfo anonymous = source("Pinyin", "unused");
        anonymous.sourceID.reset();
        sources.sources = {source("U.S.", "xkb:us"), anonymous};
        sources.currentIndex = 0;
        InputMethodManager manager(sources, queue);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(manager.currentSavedInputMethod(), (SavedInputMethod{"ABC", QStringLiteral("xkb:us")}));
        // Changed without a refresh, so the next two lines show that the savable reading asks the
        // system while currentInputMethod() returns the kept name.
        sources.currentIndex = 1;
        QCOMPARE(manager.currentSavedInputMethod(), (SavedInputMethod{"简体拼音", std::nullopt}));
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("ABC")); // reading it publishes nothing
    }

    void selectsByNameTheFirstMatchIncludingHiddenSources() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        // The second source is hidden by the filter because of its id, yet it displays as ABC and
        // stands before the real ABC, so selecting by name must take it.
        sources.sources = {source("Deutsch", "xkb:de"), source("U.S.", "com.apple.PressAndHold.us"),
                           source("ABC", "xkb:abc")};
        sources.currentIndex = 0;
        InputMethodManager manager(sources, queue);
        QCOMPARE(selectByName(manager, queue, "ABC"), selected);
        QCOMPARE(sources.selections, QList<InputSourceInfo>{sources.sources.at(1)});
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("ABC")); // refreshed with the answer
        QCOMPARE(selectByName(manager, queue, "Français"), notEnabled);
        // A name without a match never reaches the system, so the count stays at the one selection
        // made above.
        QCOMPARE(sources.selections.size(), 1);
        // Names match under canonical equivalence: a decomposed ç is the same name.
        sources.sources.append(source("Franc\u0327ais", "xkb:fr"));
        QCOMPARE(selectByName(manager, queue, "Fran\u00e7ais"), selected);
        QCOMPARE(sources.selections.last().sourceID, QStringLiteral("xkb:fr"));
    }

    void selectsBySourceID() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        sources.sources = {source("Deutsch", "xkb:de"), source("U.S.", "xkb:us")};
        InputMethodManager manager(sources, queue);
        QCOMPARE(selectByID(manager, queue, "xkb:us"), selected);
        QCOMPARE(sources.currentIndex, 1);
        // The list could be read and the id is not in it, which is a definite answer: not enabled.
        QCOMPARE(selectByID(manager, queue, "xkb:fr"), notEnabled);
        QCOMPARE(selectByID(manager, queue, "xkb:US"), notEnabled); // ids are case-sensitive
        // A source missing while its framework is away may come back: that is no answer about it.
        sources.frameworkMissing = true;
        QCOMPARE(selectByID(manager, queue, "xkb:fr"), failed);
        QCOMPARE(selectByName(manager, queue, "Français"), failed);
        sources.frameworkMissing = false;
        // The id and name asked for next are in the fake's list, but the manager cannot read it,
        // so it must not claim that they are not enabled.
        sources.listUnavailable = true;
        QCOMPARE(selectByID(manager, queue, "xkb:de"), failed);
        QCOMPARE(selectByName(manager, queue, "Deutsch"), failed);
        // Only the first request got as far as a selection; the others ended at the lookup.
        QCOMPARE(sources.selections.size(), 1);
    }

    void refusedSelectionPrintsOneLineAndChangesNothing() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        sources.sources = {source("Deutsch", "xkb:de"), source("U.S.", "xkb:us")};
        sources.currentIndex = 0;
        InputMethodManager manager(sources, queue);
        QSignalSpy changes(&manager, &InputMethodManager::currentInputMethodChanged);
        // The fake now refuses selections with this status, and the manager is expected to print
        // the number as it is.
        sources.refuseStatus = -50;
        StdoutCapture output;
        QCOMPARE(selectByName(manager, queue, "ABC"), failed);
        QCOMPARE(selectByID(manager, queue, "xkb:us"), failed);
        QCOMPARE(output.text(),
                 QByteArray("Failed to select input source: -50\nFailed to select input source: -50\n"));
        // The refresh that comes with an answer must not publish the name that was asked for: the
        // system still has Deutsch.
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("Deutsch"));
        QCOMPARE(changes.count(), 0);
        // A source the framework no longer has enabled is not enabled, which is no failure to tell.
        sources.refuseStatus = TextInputSources::statusNotEnabled;
        StdoutCapture quiet;
        QCOMPARE(selectByID(manager, queue, "xkb:us"), notEnabled);
        QCOMPARE(quiet.text(), QByteArray());
    }

    void freshReadingIsTheSourceWhenTheSystemAnswers() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        InputSourceInfo anonymous = source("Pinyin", "unused");
        anonymous.sourceID.reset();
        InputSourceInfo nameless = source("x", "xkb:x");
        nameless.localizedName.reset();
        sources.sources = {source("U.S.", "xkb:us"), anonymous, nameless};
        sources.currentIndex = 0;
        InputMethodManager manager(sources, queue);
        // Asks first and moves the current source afterwards, before answerOf() runs the queue.
        // The result therefore shows the source at the time of the answer, not of the question.
        const auto read = [&](int indexOnAnswer) {
            return answerOf<std::optional<SavedInputMethod>>(queue, [&](auto done) {
                manager.readCurrentSavedInputMethod(done);
                sources.currentIndex = indexOnAnswer; // a switch between the question and the answer
            });
        };
        // The outer optional says that an answer came, the inner one what it was. make_optional is
        // needed for the outer layer, because std::optional around an optional would only copy it.
        QCOMPARE(read(0),
                 std::make_optional(std::optional(SavedInputMethod{"ABC", QStringLiteral("xkb:us")})));
        QCOMPARE(read(1), std::make_optional(std::optional(SavedInputMethod{"简体拼音", std::nullopt})));
        // For a nameless source, and for none at all, an answer still has to come, with an empty
        // value inside. No answer would be an empty outer optional and would not compare equal.
        QCOMPARE(read(2), std::make_optional(std::optional<SavedInputMethod>()));
        QCOMPARE(read(-1), std::make_optional(std::optional<SavedInputMethod>()));
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("ABC")); // reading it publishes nothing
    }

    void answersForAManagerThatIsGoneAreDropped() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        sources.sources = {source("Deutsch", "xkb:de"), source("U.S.", "xkb:us")};
        // Held by pointer so that it can be destroyed while its answers are still waiting in the
        // queue.
        auto manager = std::make_unique<InputMethodManager>(sources, queue);
        int answers = 0;
        manager->selectInputMethodBySourceID("xkb:us", [&](SelectionResult) { ++answers; });
        // No source has this name, so the not-enabled path is covered as well as a successful
        // selection and a reading.
        manager->selectInputMethodByName("Klingon", [&](SelectionResult) { ++answers; });
        manager->readCurrentSavedInputMethod([&](const std::optional<SavedInputMethod>&) { ++answers; });
        // Destroyed before the queue runs: the queued answers must notice this and neither touch
        // the manager nor call back.
        manager.reset();
        queue.runUntilIdle();
        QCOMPARE(answers, 0);
        QCOMPARE(sources.currentIndex, 1); // the system still switched
    }

    void aRefreshFromAnotherThreadLandsOneTurnLaterOnTheMainThread() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        sources.sources = {source("Deutsch", "xkb:de"), source("U.S.", "xkb:us")};
        sources.currentIndex = 0;
        InputMethodManager manager(sources, queue);
        QThread* emittedOn = nullptr;
        // A direct connection runs the lambda in the emitting thread, so it records where the
        // signal was really sent. An automatic one would be queued to this object's thread and
        // hide a wrong emission.
        connect(
            &manager, &InputMethodManager::currentInputMethodChanged, this,
            [&] { emittedOn = QThread::currentThread(); }, Qt::DirectConnection);

        sources.currentIndex = 1;
        QThread* worker = QThread::create([&] { manager.updateCurrentInputMethod(); });
        worker->start();
        // Once the worker has ended, the checks below cannot race with it, and what it left behind
        // is exactly one queued task.
        worker->wait();
        delete worker;
        // The worker's call only posts the refresh; the name must not change until the queue runs
        // on this thread.
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("Deutsch"));
        QCOMPARE(queue.pendingCount(), std::size_t(1));

        queue.runUntilIdle();
        QCOMPARE(manager.currentInputMethod(), QStringLiteral("ABC"));
        QCOMPARE(emittedOn, QThread::currentThread());
    }

    void aRefreshQueuedForAManagerThatIsGoneDoesNothing() {
        FakeMainQueue queue;
        FakeTextInputSources sources(queue);
        sources.sources = {source("Deutsch", "xkb:de")};
        sources.currentIndex = 0;
        auto manager = std::make_unique<InputMethodManager>(sources, queue);
        QThread* worker = QThread::create([&] { manager->updateCurrentInputMethod(); });
        worker->start();
        worker->wait();
        delete worker;
        // The refresh is still queued here, so the task outlives the manager it was meant for.
        manager.reset();
        queue.runUntilIdle();
        // The task was taken from the queue and run without the manager, not left there.
        QCOMPARE(queue.pendingCount(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(InputMethodManagerTest)
#include "tst_InputMethodManager.moc"
