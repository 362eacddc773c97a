#pragma once

#include "fakes/FakeTextInputSources.h"
#include "input_methods/SourceText.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

// The chooser, using `framework`, across a crash and a restart of its daemon: it falls back to the
// keyboard layouts while the daemon is gone, takes the framework again once it is back and has its list
// (`sources`), and through it all reports no switch, since nobody made one. While the daemon is gone
// its sources are missing, not removed (isFrameworkMissing). The caller checks
// QTest::currentTestFailed() afterwards.
inline void checkChooserFollowsACrashAndRestart(SwitchingInputSources& chooser,
                                                FakeTextInputSources& fallback, const QString& framework,
                                                const std::function<void()>& crash,
                                                const std::function<bool()>& restart,
                                                const QStringList& sources) {
    QCOMPARE(chooser.frameworkName(), framework);
    QTRY_COMPARE_WITH_TIMEOUT(sourceTexts(chooser.enabledSources()), sources, 5000);
    // The list may come before the daemon's answer about the current source, on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(chooser.hasAnswered(), 5000);
    QVERIFY(!chooser.isFrameworkMissing());
    QSignalSpy changed(&chooser, &TextInputSources::selectedSourceChanged);
    QSignalSpy frameworkChanged(&chooser, &TextInputSources::frameworkChanged);

    crash();
    QTRY_COMPARE_WITH_TIMEOUT(chooser.frameworkName(), QStringLiteral("XKB"), 5000);
    QCOMPARE(frameworkChanged.count(), 1);
    QCOMPARE(chooser.currentSource(), fallback.currentSource());
    QCOMPARE(chooser.enabledSources(), fallback.enabledSources());
    QVERIFY(chooser.isFrameworkMissing());

    QVERIFY(restart());
    QTRY_COMPARE_WITH_TIMEOUT(chooser.frameworkName(), framework, 5000);
    QCOMPARE(frameworkChanged.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(chooser.hasAnswered(), 5000);
    QVERIFY(!chooser.isFrameworkMissing());
    QCOMPARE(sourceTexts(chooser.enabledSources()), sources);
    QCOMPARE(changed.count(), 0);
}

// The keyboard layouts the chooser falls back to: English (US), current.
inline void useEnglishLayout(FakeTextInputSources& fallback) {
    fallback.sources = {
        FakeTextInputSources::layout(QStringLiteral("English (US)"), QStringLiteral("xkb:us"))};
    fallback.currentIndex = 0;
}
