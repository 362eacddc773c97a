/*
 * Presents the Shell's input sources as InputSourceInfo values and tells listeners when the
 * current one changes. The list is read from shell_ on each call; the state kept here is the
 * source asked for but not yet confirmed, and the id last told. The Shell's own switches and those
 * asked for through select() both end in tellSwitch(), which emits only when the id differs from
 * the last one told, so a switch told early is not told again when the Shell confirms it.
 */
#include "platform/linux/gnome/GnomeShellInputSources.h"

#include "platform/linux/gnome/GnomeShellExtension.h"
#include "platform/linux/input_methods/DBusCalls.h"
#include "platform/linux/x11/XkbRulesNames.h"

namespace {
// The Shell writes a layout with a variant as "de+nodeadkeys".
QString sourceId(const GnomeShellExtension::InputSource& source) {
    if (source.type != u"xkb")
        return source.id;
    // "de+nodeadkeys" gives the layout "de" and the variant "nodeadkeys"; a plain "us" gives an
    // empty variant. Both lists hold one entry, hence group 0. When no id comes of it, the Shell's
    // own id serves.
    XkbRulesNames names;
    names.layouts = {source.id.section(u'+', 0, 0)};
    names.variants = {source.id.section(u'+', 1)};
    return names.sourceIdForGroup(0).value_or(source.id);
}
} // namespace

GnomeShellInputSources::GnomeShellInputSources(GnomeShellExtension& shell, QObject* parent)
    : TextInputSources(parent), shell_(shell) {
    lastCurrentId_ = currentId(); // once every member is there: it reads them all
    connect(&shell_, &GnomeShellExtension::inputSourceSwitched, this, &GnomeShellInputSources::tellSwitch);
    // Takes over the new id without selectedSourceChanged(), so the next tellSwitch() compares
    // with the list as it is now.
    const auto refreshed = [this] {
        lastCurrentId_ = currentId();
        Q_EMIT sourcesRefreshed();
    };
    connect(&shell_, &GnomeShellExtension::inputSourcesRefreshed, this, refreshed);
    connect(&shell_, &GnomeShellExtension::availabilityChanged, this, refreshed);
}

std::optional<InputSourceInfo> GnomeShellInputSources::currentSource() {
    return describe(currentIndex());
}

std::optional<QList<InputSourceInfo>> GnomeShellInputSources::enabledSources() {
    if (!shell_.isAvailable())
        return std::nullopt;
    QList<InputSourceInfo> sources;
    for (int index = 0; index < shell_.inputSources().size(); ++index)
        sources.append(*describe(index));
    return sources;
}

void GnomeShellInputSources::select(const InputSourceInfo& source, std::function<void(int status)> done) {
    const QList<GnomeShellExtension::InputSource> sources = shell_.inputSources();
    int index = -1;
    for (int i = 0; i < sources.size() && index < 0; ++i) {
        // An id, when given, decides alone, and the first match wins; otherwise the handle must be
        // the index that describe() put there. Without a match the index stays -1.
        if (source.sourceID ? sourceId(sources.at(i)) == *source.sourceID : source.handle == QVariant(i))
            index = i;
    }
    const quint64 selection = ++selections_;
    const bool asked = shell_.activateInputSource(index, [this, selection] {
        if (selection != selections_)
            return; // a later selection is still on its way
        // Reset first, so that currentId() reads the Shell's own current source again.
        selectedIndex_.reset();
        tellSwitch(); // in case the Shell refused, or switched elsewhere meanwhile
    });
    if (!asked) {
        later([done = std::move(done)] { done(DBusCalls::statusNotEnabled); });
        return;
    }
    selectedIndex_ = index;
    // Told on the next turn, like the other backends' announcements, never inside the caller's select().
    later([this, done = std::move(done)] {
        tellSwitch();
        done(0);
    });
}

QString GnomeShellInputSources::frameworkName() const {
    return QStringLiteral("GNOME Shell");
}

bool GnomeShellInputSources::hasAnswered() const {
    return shell_.hasAnswered();
}

std::optional<InputSourceInfo> GnomeShellInputSources::describe(int index) const {
    const QList<GnomeShellExtension::InputSource> sources = shell_.inputSources();
    if (index < 0 || index >= sources.size())
        return std::nullopt;
    const GnomeShellExtension::InputSource& source = sources.at(index);
    const QString id = sourceId(source);
    // An engine of type "ibus" whose id starts with "xkb:" counts as a layout too.
    const bool isKeyboardLayout = source.type == u"xkb" || id.startsWith(QLatin1String("xkb:"));
    return InputSourceInfo{source.displayName.isEmpty() ? std::nullopt : std::optional(source.displayName),
                           id,
                           InputSourceKind::categoryKeyboard,
                           isKeyboardLayout ? InputSourceKind::typeKeyboardLayout
                                            : InputSourceKind::typeKeyboardInputMode,
                           true,
                           index};
}

int GnomeShellInputSources::currentIndex() const {
    return selectedIndex_.value_or(shell_.currentInputSource());
}

std::optional<QString> GnomeShellInputSources::currentId() const {
    const std::optional<InputSourceInfo> current = describe(currentIndex());
    return current ? current->sourceID : std::nullopt;
}

void GnomeShellInputSources::tellSwitch() {
    const std::optional<QString> id = currentId();
    // No current source before and after is also no change.
    if (id == lastCurrentId_)
        return;
    lastCurrentId_ = id;
    Q_EMIT selectedSourceChanged();
}
