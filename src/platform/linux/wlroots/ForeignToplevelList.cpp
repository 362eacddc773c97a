/*
 * Collects the compositor's toplevel events into one Handle per toplevel and passes its state on
 * when `done` closes a batch. The manager announces a proxy, addHandle stores it under a new id,
 * the handle's events fill in its state, and reportHandle or closeHandle emits the signals. Ids
 * are not reused, and the map owns the handles and through them the proxies. The end of the
 * protocol and the loss of the connection both lead to stop(), which empties the list and emits
 * finished().
 */
#include "platform/linux/wlroots/ForeignToplevelList.h"

#include "platform/linux/wayland/WaylandConnection.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace {
// Version 3 only adds the parent event, which nothing here reads.
constexpr uint32_t managerVersion = 3;
} // namespace

// One toplevel: what its events said since the compositor began reporting it, and its outputs.
struct ForeignToplevelList::Handle {
    ForeignToplevelList* list = nullptr;
    zwlr_foreign_toplevel_handle_v1* proxy = nullptr;
    Toplevel state;
    QList<wl_output*> outputs; // in the order it entered them
    bool isReported = false;   // a `done` came

    // The Handle owns its proxy, so erasing it from the map also ends its events, which carry a
    // pointer to it.
    ~Handle() { zwlr_foreign_toplevel_handle_v1_destroy(proxy); }
};

const zwlr_foreign_toplevel_manager_v1_listener ForeignToplevelList::managerListener = {
    .toplevel =
        [](void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* proxy) {
            static_cast<ForeignToplevelList*>(data)->addHandle(proxy);
        },
    .finished = [](void* data,
                   zwlr_foreign_toplevel_manager_v1*) { static_cast<ForeignToplevelList*>(data)->stop(); },
};

const zwlr_foreign_toplevel_handle_v1_listener ForeignToplevelList::handleListener = {
    .title = [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},
    .app_id = [](void* data, zwlr_foreign_toplevel_handle_v1*,
                 const char* appId) { static_cast<Handle*>(data)->state.appId = QString::fromUtf8(appId); },
    .output_enter =
        [](void* data, zwlr_foreign_toplevel_handle_v1*, wl_output* output) {
            auto* handle = static_cast<Handle*>(data);
            // An output whose proxy was already destroyed on this side arrives as null. The check
            // for duplicates keeps the order of first entry.
            if (output && !handle->outputs.contains(output))
                handle->outputs.append(output);
        },
    .output_leave = [](void* data, zwlr_foreign_toplevel_handle_v1*,
                       wl_output* output) { static_cast<Handle*>(data)->outputs.removeAll(output); },
    .state =
        [](void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
            // The event carries the whole set of states, not a change, so a set without the
            // activated state means that the toplevel is no longer active.
            bool isActivated = false;
            const auto* state = static_cast<const uint32_t*>(states->data);
            for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
                isActivated = isActivated || state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
            static_cast<Handle*>(data)->state.isActivated = isActivated;
        },
    .done =
        [](void* data, zwlr_foreign_toplevel_handle_v1*) {
            auto* handle = static_cast<Handle*>(data);
            handle->list->reportHandle(handle);
        },
    .closed =
        [](void* data, zwlr_foreign_toplevel_handle_v1*) {
            auto* handle = static_cast<Handle*>(data);
            handle->list->closeHandle(handle);
        },
    .parent = [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},
};

// outputs_ is built before the manager is bound, so the wl_output proxies exist by the time a
// toplevel's output_enter has to name one.
ForeignToplevelList::ForeignToplevelList(WaylandConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection), outputs_(connection) {
    manager_ = connection_->bind<zwlr_foreign_toplevel_manager_v1>(
        &zwlr_foreign_toplevel_manager_v1_interface, managerVersion);
    if (!manager_)
        return;
    zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &managerListener, this);
    connect(connection_, &WaylandConnection::disconnected, this, &ForeignToplevelList::stop);
    // The compositor lists the open toplevels (and names the outputs) right after the bind.
    connection_->roundTripWithin(initialListMilliseconds);
}

ForeignToplevelList::~ForeignToplevelList() {
    // The handle proxies go before their manager. No signal is sent from here, unlike in stop().
    handles_.clear();
    if (manager_)
        zwlr_foreign_toplevel_manager_v1_destroy(manager_);
}

// The map is ordered by id, so the result is in order of appearance. A toplevel still waiting for
// its first `done` is left out, as its state may be incomplete.
QList<ForeignToplevelList::Toplevel> ForeignToplevelList::toplevels() const {
    QList<Toplevel> reported;
    for (const auto& [id, handle] : handles_)
        if (handle->isReported)
            reported.append(handle->state);
    return reported;
}

void ForeignToplevelList::addHandle(zwlr_foreign_toplevel_handle_v1* proxy) {
    auto handle = std::make_unique<Handle>();
    handle->list = this;
    handle->proxy = proxy;
    handle->state.id = nextId_++;
    // The listener gets the Handle's heap address, which stays the same when the unique_ptr moves
    // into the map.
    zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &handleListener, handle.get());
    handles_.emplace(handle->state.id, std::move(handle));
}

// The name is looked up at each `done`, not on entry, as the output's own name event may come
// later than output_enter. A window that entered DP-1 and then DP-2 is on DP-1; once it leaves
// DP-1, the next `done` reports DP-2.
void ForeignToplevelList::reportHandle(Handle* handle) {
    handle->state.outputName =
        handle->outputs.isEmpty() ? QString() : outputs_.nameOf(handle->outputs.first());
    handle->isReported = true;
    Q_EMIT toplevelChanged(handle->state);
}

void ForeignToplevelList::closeHandle(Handle* handle) {
    // Both values are copied first, because the erase frees the handle.
    const quint64 id = handle->state.id;
    const bool wasReported = handle->isReported;
    handles_.erase(id); // destroying a proxy inside its own event is allowed
    // A toplevel that closes before its first `done` was never announced, so its end is not
    // either.
    if (wasReported)
        Q_EMIT toplevelClosed(id);
}

// The compositor ended the protocol (its `finished`) or the connection is gone.
void ForeignToplevelList::stop() {
    // Whichever of the two ends comes second finds no manager, so finished() is emitted once.
    if (!manager_)
        return;
    handles_.clear();
    zwlr_foreign_toplevel_manager_v1_destroy(manager_);
    // Cleared before the signal, so that receivers already see isAvailable() as false and the
    // destructor does not destroy the manager again.
    manager_ = nullptr;
    Q_EMIT finished();
}
