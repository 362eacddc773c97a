// bench_tracker_save [saves per size]
//
// How long AppInputMethodTracker::record() takes (insert one application, then save the whole file at
// once, as every application switch does) with 100, 1,000 and 10,000 remembered applications, and how
// that time divides between encoding the JSON and writing it (atomic replace, synced to disk). The
// goal: linear in the number of applications, at most 5 ms at 10,000. The file lives in a temporary
// folder under TMPDIR (else /tmp); point TMPDIR at the home file system to time its disk. Besides the
// wall-clock times it prints the CPU time this thread spent, which a loaded machine does not inflate.
// Last, what a record costs the main thread when Tavrin saves through its BackgroundWriter, as it does
// when it runs.
#include "fakes/FakeFolders.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/TrackerCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {
struct Times {
    double median;
    double p95;
    double cpuMedian; // this thread's CPU time: what other load on the machine does not inflate
};

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

Times measure(int runs, const std::function<void(int)>& work) {
    QList<double> milliseconds, cpu;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        const double cpuStart = cpuMilliseconds();
        timer.start();
        work(run);
        milliseconds.append(double(timer.nsecsElapsed()) / 1e6);
        cpu.append(cpuMilliseconds() - cpuStart);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    return {median(milliseconds),
            milliseconds.at(std::min<qsizetype>(milliseconds.size() - 1, qsizetype(0.95 * double(runs)))),
            median(cpu)};
}

// Application ids and names as they come: desktop-entry ids, a few input methods, most with an id.
TrackerCodec::Memory memoryOf(int applications) {
    const QStringList names{QStringLiteral("ABC"), QStringLiteral("简体拼音"), QStringLiteral("German"),
                            QStringLiteral("Japanese (Kana 86)")};
    TrackerCodec::Memory memory;
    for (int i = 0; i < applications; ++i) {
        const QString& name = names.at(i % names.size());
        memory.insert(QStringLiteral("org.example.Application%1").arg(i),
                      SavedInputMethod{name, i % 5 == 0
                                                 ? std::nullopt
                                                 : std::optional(QStringLiteral("xkb:%1").arg(i % 7))});
    }
    return memory;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 50;
    std::printf("%-13s %-10s %32s %32s %32s %32s\n", "applications", "file", "record (median / p95, CPU)",
                "encode (median / p95, CPU)", "write (median / p95, CPU)",
                "record, writer (median / p95, CPU)");
    for (const int applications : {100, 1000, 10000}) {
        FakeFolders folders;
        const QString file = AppInputMethodTracker(folders).trackerURL();
        if (const std::optional<QString> error =
                writeFileAtomically(file, TrackerCodec::encode(memoryOf(applications)))) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
        AppInputMethodTracker tracker(folders);
        if (tracker.appInputMethods().size() != applications) {
            std::fprintf(stderr, "the tracker did not load %d applications\n", applications);
            return 1;
        }
        // Each run switches one application to another input method, as a user's switch does.
        const Times record = measure(runs, [&](int run) {
            tracker.record(SavedInputMethod{run % 2 ? QStringLiteral("ABC") : QStringLiteral("German"),
                                            QStringLiteral("xkb:%1").arg(run % 2)},
                           QStringLiteral("org.example.Application%1").arg(run % applications));
        });
        QByteArray bytes;
        const Times encode =
            measure(runs, [&](int) { bytes = TrackerCodec::encode(tracker.appInputMethods()); });
        const Times write = measure(runs, [&](int) { writeFileAtomically(tracker.trackerURL(), bytes); });
        BackgroundWriter writer;
        AppInputMethodTracker writingTracker(folders, &writer);
        const Times backgroundRecord = measure(runs, [&](int run) {
            writingTracker.record(SavedInputMethod{run % 2 ? QStringLiteral("ABC") : QStringLiteral("German"),
                                                   QStringLiteral("xkb:%1").arg(run % 2)},
                                  QStringLiteral("org.example.Application%1").arg(run % applications));
        });
        writer.flush();
        const auto cell = [](const Times& times) {
            return QStringLiteral("%1 / %2, %3 ms")
                .arg(times.median, 8, 'f', 2)
                .arg(times.p95, 7, 'f', 2)
                .arg(times.cpuMedian, 7, 'f', 2)
                .toStdString();
        };
        std::printf("%-13d %6.0f KiB %32s %32s %32s %32s\n", applications, double(bytes.size()) / 1024,
                    cell(record).c_str(), cell(encode).c_str(), cell(write).c_str(),
                    cell(backgroundRecord).c_str());
    }
    return 0;
}
