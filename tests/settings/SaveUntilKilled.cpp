// Saves settings.json or appIMTracker.json over and over until a timer, armed with a random delay,
// kills the process with SIGKILL, in the middle of whatever write is under way.
//   save_until_killed settings|tracker <data folder> <delay in microseconds> [link]
// With "link" the file is a symbolic link to one in <data folder>/elsewhere, as a dotfiles repository
// makes it; the link is made on the first run and kept.
#include "fakes/FakeFolders.h"
#include "fakes/FakeLoginItem.h"
#include "platform/AtomicFile.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/SettingsManager.h"
#include "settings/TrackerCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <sys/time.h>

namespace {
constexpr int entryCount = 300; // large enough that a write takes a while

void killNow(int) {
    std::raise(SIGKILL);
}

void armKillTimer(long microseconds) {
    std::signal(SIGALRM, killNow);
    itimerval timer{};
    timer.it_value.tv_sec = microseconds / 1000000;
    timer.it_value.tv_usec = microseconds % 1000000 + 1; // zero would disarm it
    setitimer(ITIMER_REAL, &timer, nullptr);
}

QString padded(int round, int entry) {
    return QStringLiteral("round %1 entry %2 ").arg(round).arg(entry).repeated(8);
}

[[noreturn]] void saveSettingsForever(const FakeFolders& folders, long delay) {
    FakeLoginItem login;
    SettingsManager manager(folders, login);
    for (int round = 0;; ++round) {
        AppSettings settings;
        settings.startupInputMethod = QString::number(round);
        for (int i = 0; i < entryCount; ++i)
            settings.appInputMethodRules.append({QString::number(i), padded(round, i), QStringLiteral("/p"),
                                                 currentPolicyValue, lastUsedPolicyValue});
        manager.setSettings(settings);
        manager.save();
        if (round == 0)
            armKillTimer(delay); // from here on there is always a complete file to lose
    }
}

[[noreturn]] void recordForever(const FakeFolders& folders, long delay) {
    // Written in one go: recording them one by one would save the file once per entry.
    TrackerCodec::Memory memory;
    for (int i = 0; i < entryCount; ++i)
        memory.insert(QString::number(i), {padded(0, i), QStringLiteral("xkb:us")});
    QDir().mkpath(*folders.dataFolder + QStringLiteral("/Tavrin"));
    writeFileAtomically(*folders.dataFolder + QStringLiteral("/Tavrin/appIMTracker.json"),
                        TrackerCodec::encode(memory));

    AppInputMethodTracker tracker(folders);
    armKillTimer(delay);
    for (int round = 1;; ++round)
        for (int i = 0; i < entryCount; ++i)
            tracker.record({padded(round, i), QStringLiteral("xkb:us")}, QString::number(i));
}
bool linkToElsewhere(const QString& dataFolder, const QString& fileName) {
    const QString link = dataFolder + QStringLiteral("/Tavrin/") + fileName;
    if (QFileInfo(link).isSymLink())
        return true;
    const QString target = dataFolder + QStringLiteral("/elsewhere/") + fileName;
    return QDir().mkpath(dataFolder + QStringLiteral("/Tavrin")) &&
           QDir().mkpath(dataFolder + QStringLiteral("/elsewhere")) && QFile::link(target, link);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4 && !(argc == 5 && qstrcmp(argv[4], "link") == 0))
        return 2;
    FakeFolders folders;
    folders.dataFolder = QString::fromLocal8Bit(argv[2]);
    folders.legacyFolder.reset();
    const long delay = std::atol(argv[3]);
    const bool settings = qstrcmp(argv[1], "settings") == 0;
    if (argc == 5 && !linkToElsewhere(*folders.dataFolder, settings ? QStringLiteral("settings.json")
                                                                    : QStringLiteral("appIMTracker.json")))
        return 3;
    if (settings)
        saveSettingsForever(folders, delay);
    recordForever(folders, delay);
}
