/*
 * Binds the compositor's wl_output globals and keeps what their events say in one hash keyed by
 * proxy, which the lookups read. Globals already known are bound in the constructor, later ones
 * through globalAdded, and globalRemoved drops the entry again. Name and scale arrive as events
 * after the bind, so until those are dispatched an output counts as unnamed and of scale 1.
 */
#include "platform/linux/wayland/WaylandOutputs.h"

#include <algorithm>
#include <wayland-client.h>

namespace {
constexpr uint32_t namedOutputVersion = 4;

// The release request exists since wl_output version 3; sending it on an older proxy would be a
// protocol error, so there just the client's side is destroyed.
void release(wl_output* output) {
    if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(output);
    else
        wl_output_destroy(output);
}
} // namespace

WaylandOutputs::WaylandOutputs(WaylandConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    // Globals announced before this object existed send no signal to it, so they are taken from
    // the list first.
    for (const WaylandConnection::Global& global : connection_->globals())
        bindOutput(global);
    connect(connection_, &WaylandConnection::globalAdded, this, &WaylandOutputs::bindOutput);
    connect(connection_, &WaylandConnection::globalRemoved, this,
            [this](const WaylandConnection::Global& global) {
                for (auto it = outputs_.begin(); it != outputs_.end(); ++it) {
                    if (it->globalName == global.name) {
                        release(it.key());
                        outputs_.erase(it);
                        // The erase invalidated `it`, so the loop must not go on.
                        return;
                    }
                }
            });
}

WaylandOutputs::~WaylandOutputs() {
    for (auto it = outputs_.cbegin(); it != outputs_.cend(); ++it)
        release(it.key());
}

QString WaylandOutputs::nameOf(const wl_output* output) const {
    // The hash has non-const keys, hence the cast; the pointer is only compared. An unknown output
    // gives a default Output and so an empty name.
    return outputs_.value(const_cast<wl_output*>(output)).name;
}

wl_output* WaylandOutputs::outputNamed(const QString& name) const {
    for (auto it = outputs_.cbegin(); it != outputs_.cend(); ++it)
        if (!name.isEmpty() && it->name == name)
            return it.key();
    return nullptr;
}

int WaylandOutputs::scaleOf(const wl_output* output) const {
    return outputs_.value(const_cast<wl_output*>(output), Output{}).scale;
}

int WaylandOutputs::highestScale() const {
    int highest = 1;
    for (const Output& output : outputs_)
        highest = std::max(highest, output.scale);
    return highest;
}

void WaylandOutputs::bindOutput(const WaylandConnection::Global& global) {
    if (global.interface != QLatin1String(wl_output_interface.name))
        return;
    // libwayland keeps the pointer to the listener, so it must outlive the proxies. The events of
    // no interest still need a handler, as an event without one aborts the program.
    static const wl_output_listener listener = {
        .geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                       const char*, int32_t) {},
        .mode = [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
        .done = [](void*, wl_output*) {},
        .scale =
            [](void* data, wl_output* output, int32_t factor) {
                auto* self = static_cast<WaylandOutputs*>(data);
                if (auto found = self->outputs_.find(output); found != self->outputs_.end())
                    found->scale = std::max(1, factor);
            },
        .name =
            [](void* data, wl_output* output, const char* name) {
                auto* self = static_cast<WaylandOutputs*>(data);
                if (auto found = self->outputs_.find(output); found != self->outputs_.end())
                    found->name = QString::fromUtf8(name);
            },
        .description = [](void*, wl_output*, const char*) {},
    };
    auto* output = connection_->bind<wl_output>(global, &wl_output_interface, namedOutputVersion);
    if (!output)
        return;
    // The entry goes in before the listener, whose handlers ignore proxies they cannot find. The
    // global's name is kept because globalRemoved identifies an output by that number.
    outputs_.insert(output, Output{global.name, {}});
    wl_output_add_listener(output, &listener, this);
}
