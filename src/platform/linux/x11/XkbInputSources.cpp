/*
 * Keeps a list of input sources in step with the groups of the X keymap and switches between them.
 * Keymap and rules-names events lead through scheduleKeymapRefresh() to refreshKeymap(), which
 * rebuilds sources_; state events just update lastGroup_. Both paths emit selectedSourceChanged()
 * when the selection differs. sources_ is indexed by group, so the public calls first carry out a
 * pending refresh, lest a group of the new keymap be looked up in the old list.
 */
#include "platform/linux/x11/XkbInputSources.h"

#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/XcbXkb.h"
#include "platform/linux/x11/XkbRulesNames.h"

#include <cstdlib>
#include <memory>

namespace {
constexpr uint16_t groupStateParts = XCB_XKB_STATE_PART_GROUP_STATE;
constexpr uint16_t keymapEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_NAMES_NOTIFY;
constexpr uint16_t allNewKeyboardDetails =
    XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_GEOMETRY | XCB_XKB_NKN_DETAIL_DEVICE_ID;
constexpr uint16_t allNameDetails = 0x3fff;
} // namespace

XkbInputSources::XkbInputSources(X11Connection* x11, QObject* parent) : TextInputSources(parent), x11_(x11) {
    hasXkb_ = x11_->xkbEventBase().has_value();
    if (!hasXkb_)
        return;
    rulesNamesAtom_ = x11_->atom("_XKB_RULES_NAMES");

    // The affect fields name the detail bits to change and their partners the new values, so
    // giving both the same mask switches exactly those on.
    xcb_xkb_select_events_details_t details{};
    details.affectNewKeyboard = allNewKeyboardDetails;
    details.newKeyboardDetails = allNewKeyboardDetails;
    details.affectState = groupStateParts;
    details.stateDetails = groupStateParts;
    details.affectNames = allNameDetails;
    details.namesDetails = allNameDetails;
    xcb_xkb_select_events_aux(x11_->connection(), XCB_XKB_ID_USE_CORE_KBD,
                              XCB_XKB_EVENT_TYPE_STATE_NOTIFY | keymapEvents, 0, 0, 0, 0, &details);
    // Events are selected before the first read, so a keymap change during it schedules another
    // refresh instead of going unnoticed.
    connect(x11_, &X11Connection::eventReceived, this, &XkbInputSources::handleEvent);
    refreshKeymap();
    x11_->flush();
}

std::optional<InputSourceInfo> XkbInputSources::currentSource() {
    if (keymapRefreshPending_)
        refreshKeymap();
    // Asks the server instead of using lastGroup_, and leaves lastGroup_ alone so that a
    // notification still on its way is announced.
    return sourceForGroup(currentGroup());
}

std::optional<QList<InputSourceInfo>> XkbInputSources::enabledSources() {
    if (!hasXkb_ || !x11_->isConnected())
        return std::nullopt;
    if (keymapRefreshPending_)
        refreshKeymap();
    return sources_;
}

void XkbInputSources::select(const InputSourceInfo& source, std::function<void(int status)> done) {
    // The lock happens right here, while the capture is initialised; what waits for a later turn
    // is the call to done.
    later([done = std::move(done), status = lockGroupOf(source)] { done(status); });
}

int XkbInputSources::lockGroupOf(const InputSourceInfo& source) {
    if (!hasXkb_ || !x11_->isConnected())
        return -1;
    if (keymapRefreshPending_)
        refreshKeymap();
    const std::optional<int> group = groupOf(source);
    if (!group)
        return -1;
    xcb_connection_t* c = x11_->connection();
    // Modifier locks and latches are passed as zero, so just the locked group changes. The checked
    // request waits for the server's verdict.
    XcbReply<xcb_generic_error_t> error(
        xcb_request_check(c, xcb_xkb_latch_lock_state_checked(c, XCB_XKB_ID_USE_CORE_KBD, 0, 0, true,
                                                              uint8_t(*group), 0, false, 0)));
    x11_->flush(); // the lock's own state notification is already in xcb's queue
    if (error)
        return error->error_code;
    // A broken connection also yields no error object, so a null error alone does not mean
    // success.
    return x11_->isConnected() ? 0 : -1;
}

void XkbInputSources::handleEvent(const xcb_generic_event_t* event) {
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == x11_->rootWindow() && notify->atom == rulesNamesAtom_)
            scheduleKeymapRefresh();
        return;
    }
    const std::optional<uint8_t> type = x11_->xkbEventType(event);
    if (!type)
        return;
    if (*type == XCB_XKB_STATE_NOTIFY) {
        const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
        // A refresh may have read the new group already and announced it; the queued notification
        // then finds lastGroup_ equal and is dropped. An empty lastGroup_ differs from any group.
        if ((state->changed & groupStateParts) && lastGroup_ != int(state->group)) {
            lastGroup_ = int(state->group);
            Q_EMIT selectedSourceChanged();
        }
    } else if (*type == XCB_XKB_NEW_KEYBOARD_NOTIFY || *type == XCB_XKB_NAMES_NOTIFY) {
        scheduleKeymapRefresh();
    }
}

// A new keymap comes as a burst of notifications, and setxkbmap writes the rules names after it;
// one refresh on the next loop turn covers them all.
void XkbInputSources::scheduleKeymapRefresh() {
    if (keymapRefreshPending_)
        return;
    keymapRefreshPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (keymapRefreshPending_)
                refreshKeymap();
        },
        Qt::QueuedConnection);
}

void XkbInputSources::refreshKeymap() {
    keymapRefreshPending_ = false;
    // Taken from the old list, before sources_ is replaced, for the comparison at the end.
    const std::optional<InputSourceInfo> before = sourceForGroup(lastGroup_);
    xcb_connection_t* c = x11_->connection();

    XcbReply<xcb_xkb_get_controls_reply_t> controls(
        xcb_xkb_get_controls_reply(c, xcb_xkb_get_controls(c, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    XcbReply<xcb_xkb_get_names_reply_t> names(xcb_xkb_get_names_reply(
        c, xcb_xkb_get_names(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_GROUP_NAMES), nullptr));
    // A missing property becomes empty rules: the groups are still listed, without identifiers.
    const XkbRulesNames rules = XkbRulesNames::fromProperty(
        x11_->bytesProperty(x11_->rootWindow(), rulesNamesAtom_, XCB_ATOM_STRING).value_or(QByteArray()));
    x11_->flush();
    if (!controls || !names)
        return; // the connection is gone; keep what we had

    // Groups without a name keep XCB_ATOM_NONE yet still get an entry below, so list index and
    // group number stay equal.
    QList<xcb_atom_t> groupNameAtoms(controls->numGroups, XCB_ATOM_NONE);
    xcb_xkb_get_names_value_list_t list{};
    xcb_xkb_get_names_value_list_unpack(
        xcb_xkb_get_names_value_list(names.get()), names->nTypes, names->indicators, names->virtualMods,
        names->groupNames, names->nKeys, names->nKeyAliases, names->nRadioGroups, names->which, &list);
    // Only the groups whose bit is set in groupNames have an atom, in group order.
    int named = 0;
    for (int group = 0; group < 4; ++group) {
        // With bits 0 and 2 set in groupNames, group 0 takes list.groups[0] and group 2 takes
        // list.groups[1].
        if (!(names->groupNames & (1u << group)))
            continue;
        if (group < groupNameAtoms.size())
            groupNameAtoms[group] = list.groups[named];
        ++named;
    }

    QList<InputSourceInfo> sources;
    for (int group = 0; group < groupNameAtoms.size(); ++group) {
        sources.append(InputSourceInfo{x11_->atomName(groupNameAtoms.at(group)),
                                       rules.sourceIdForGroup(group), InputSourceKind::categoryKeyboard,
                                       InputSourceKind::typeKeyboardLayout, true, QVariant(group)});
    }
    sources_ = sources;
    lastGroup_ = currentGroup();
    // Compares sources, not group numbers: going from "us,ru" to "de,ru" in group 0 leaves the
    // number at 0 but changes the source.
    if (sourceForGroup(lastGroup_) != before)
        Q_EMIT selectedSourceChanged();
}

std::optional<int> XkbInputSources::currentGroup() const {
    if (!hasXkb_ || !x11_->isConnected())
        return std::nullopt;
    xcb_connection_t* c = x11_->connection();
    XcbReply<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    x11_->flush();
    if (!state)
        return std::nullopt;
    return int(state->group);
}

std::optional<InputSourceInfo> XkbInputSources::sourceForGroup(std::optional<int> group) const {
    if (!group || *group < 0 || *group >= sources_.size())
        return std::nullopt;
    return sources_.at(*group);
}

// The handle is the group the source had when it was listed; a keymap change since then may have
// moved it, so the identifier decides where the two disagree.
std::optional<int> XkbInputSources::groupOf(const InputSourceInfo& source) const {
    // Say us was listed as 0 and de as 1, and the keymap is now "de,us": handle 1 holds us, so the
    // search below finds xkb:de in group 0.
    bool isNumber = false;
    const int handle = source.handle.toInt(&isNumber);
    if (isNumber && handle >= 0 && handle < sources_.size() &&
        sources_.at(handle).sourceID == source.sourceID &&
        sources_.at(handle).localizedName == source.localizedName)
        return handle;
    // Without an identifier there is nothing to search by, so a handle that no longer matches
    // means the source is gone.
    if (!source.sourceID)
        return std::nullopt;
    for (int group = 0; group < sources_.size(); ++group)
        if (sources_.at(group).sourceID == source.sourceID)
            return group;
    return std::nullopt;
}
