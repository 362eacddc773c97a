#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "platform/linux/wayland/WaylandConnection.h"

struct wl_output;

// Every output the compositor offers, bound so that events naming an output can be told apart, with
// the output's name ("HEADLESS-1", "DP-2": the name Xwayland gives the same screen). Outputs that
// come later are bound as they come.
class WaylandOutputs : public QObject {
    Q_OBJECT
public:
    explicit WaylandOutputs(WaylandConnection* connection, QObject* parent = nullptr);
    ~WaylandOutputs() override;

    // Empty for an output that is not bound here or whose compositor does not name outputs (before
    // wl_output version 4).
    QString nameOf(const wl_output* output) const;

private:
    void bindOutput(const WaylandConnection::Global& global);

    WaylandConnection* connection_;
    struct Output {
        uint32_t globalName = 0;
        QString name;
    };
    QHash<wl_output*, Output> outputs_;
};
