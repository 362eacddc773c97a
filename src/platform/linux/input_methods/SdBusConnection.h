#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
struct sd_bus;

// A connection to the session bus served on the main thread by sd-bus, for a call made several times a
// second for ever: QtDBus hands every call to its own thread and back, which costs five times the call.
// Nothing here waits: replies arrive through the event loop like any other input.
class SdBusConnection : public QObject {
    Q_OBJECT
public:
    explicit SdBusConnection(QObject* parent = nullptr);
    ~SdBusConnection() override;

    // Calls `method` without arguments and without starting the service; `done` gets the reply's single
    // string, or nothing on an error, a timeout or a reply of another shape. `done` never runs once this
    // connection is gone. A lost bus is connected again on the next call.
    void callForString(const char* service, const char* path, const char* interface, const char* method,
                       int timeoutMs, std::function<void(std::optional<QString>)> done);

private:
    bool open();
    void close();
    void process();
    void watch();

    sd_bus* bus_ = nullptr;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    QTimer deadline_; // the earliest timeout of a pending call
};
