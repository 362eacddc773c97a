#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "platform/linux/wayland/WaylandConnection.h"

struct wl_output;

// Every output the compositor offers, bound so that events naming an output can be told apart, with
// the output's name ("HEADLESS-1", "DP-2": the name Xwayland gives the same screen) and its integer
// scale. Outputs that come later are bound as they come.
class WaylandOutputs : public QObject {
    Q_OBJECT
public:
    explicit WaylandOutputs(WaylandConnection* connection, QObject* parent = nullptr);
    ~WaylandOutputs() override;

    // Empty for an output that is not bound here or whose compositor does not name outputs (before
    // wl_output version 4).
    QString nameOf(const wl_output* output) const;
    // Whether `output` is one of the proxies bound here (a connection may bind an output more than once,
    // and a surface entering it hears of every binding).
    bool contains(const wl_output* output) const { return outputs_.contains(const_cast<wl_output*>(output)); }
    // The output of that name; null when none has it.
    wl_output* outputNamed(const QString& name) const;
    // The compositor's integer scale for the output (the next integer above a fractional one); 1 for an
    // output not bound here.
    int scaleOf(const wl_output* output) const;
    // The highest of the outputs' scales (1 without outputs): drawn at it, a surface is sharp anywhere.
    int highestScale() const;

private:
    void bindOutput(const WaylandConnection::Global& global);

    WaylandConnection* connection_;
    struct Output {
        uint32_t globalName = 0;
        QString name;
        int scale = 1;
    };
    QHash<wl_output*, Output> outputs_;
};
