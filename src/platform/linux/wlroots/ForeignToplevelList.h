#pragma once

#include "platform/linux/wayland/WaylandOutputs.h"

#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class WaylandConnection;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;

// The compositor's toplevel windows as `zwlr_foreign_toplevel_manager_v1` reports them (sway, labwc,
// Hyprland, Wayfire): each one's app id, whether it is the active one and the output it is on, passed
// on whole after each of the compositor's `done`. Start-up waits (bounded) for the windows that are
// already open, so `toplevels()` holds them once constructed.
class ForeignToplevelList : public QObject {
    Q_OBJECT
public:
    struct Toplevel {
        quint64 id = 0; // this list's own, in order of appearance
        QString appId;
        bool isActivated = false;
        QString outputName; // the first output it entered of those it is on; empty when unknown
        bool operator==(const Toplevel&) const = default;
    };

    explicit ForeignToplevelList(WaylandConnection* connection, QObject* parent = nullptr);
    ~ForeignToplevelList() override;

    // False when the compositor does not offer the protocol, and once it stopped reporting.
    bool isAvailable() const { return manager_ != nullptr; }
    QList<Toplevel> toplevels() const;

    static constexpr int initialListMilliseconds = 1000;

Q_SIGNALS:
    // A toplevel appeared or changed; the first report of a toplevel is its appearance.
    void toplevelChanged(const ForeignToplevelList::Toplevel& toplevel);
    void toplevelClosed(quint64 id);
    // The compositor stopped reporting (it ended the protocol or went away); no report follows.
    void finished();

private:
    struct Handle;
    static const struct zwlr_foreign_toplevel_manager_v1_listener managerListener;
    static const struct zwlr_foreign_toplevel_handle_v1_listener handleListener;
    void addHandle(zwlr_foreign_toplevel_handle_v1* proxy);
    void reportHandle(Handle* handle);
    void closeHandle(Handle* handle);
    void stop();

    WaylandConnection* connection_;
    WaylandOutputs outputs_;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    std::map<quint64, std::unique_ptr<Handle>> handles_;
    quint64 nextId_ = 1;
};
