/*
 * Answers from the last layout list and current index that a derived class handed over.
 * takeLayouts() replaces both and signals a refresh, while takeSwitch() moves only the index and
 * signals a switch. select() turns a source into an index through indexOf() and leaves the switch
 * itself to switchLayout(). The index is a position in the list, so it has a meaning only together
 * with the list it came with.
 */
#include "platform/linux/compositor/CompositorKeyboardLayouts.h"

#include "platform/linux/compositor/XkbLayoutRegistry.h"
#include "platform/linux/x11/XkbRulesNames.h"

namespace {
// The index becomes the source's handle, which indexOf() reads back when the source is selected.
InputSourceInfo layoutSource(const QString& name, const std::optional<QString>& id, int index) {
    return InputSourceInfo{
        name,           id, InputSourceKind::categoryKeyboard, InputSourceKind::typeKeyboardLayout, true,
        QVariant(index)};
}
} // namespace

InputSourceInfo CompositorKeyboardLayouts::layoutNamed(const QString& longName, int index) {
    const std::optional<XkbLayoutRegistry::Layout> layout = XkbLayoutRegistry::shared().layoutNamed(longName);
    return layoutSource(longName,
                        layout ? XkbRulesNames{{layout->layout}, {layout->variant}}.sourceIdForGroup(0)
                               : std::nullopt,
                        index);
}

InputSourceInfo CompositorKeyboardLayouts::layoutOf(const QString& layout, const QString& variant,
                                                    int index) {
    const XkbLayoutRegistry::Layout names{layout.trimmed(), variant.trimmed()};
    const QString longName = XkbLayoutRegistry::shared().longName(names);
    // Stands in as the name where the registry has no description: "us" with "intl" becomes
    // "us(intl)".
    const QString shortName =
        names.variant.isEmpty() ? names.layout : QStringLiteral("%1(%2)").arg(names.layout, names.variant);
    return layoutSource(longName.isEmpty() ? shortName : longName,
                        XkbRulesNames{{names.layout}, {names.variant}}.sourceIdForGroup(0), index);
}

std::optional<InputSourceInfo> CompositorKeyboardLayouts::currentSource() {
    // takeLayouts() stores the index unchecked, so one outside the list is caught here and counts
    // as no current source.
    if (!sources_ || !current_ || *current_ < 0 || *current_ >= sources_->size())
        return std::nullopt;
    return sources_->at(*current_);
}

std::optional<QList<InputSourceInfo>> CompositorKeyboardLayouts::enabledSources() {
    return sources_;
}

void CompositorKeyboardLayouts::select(const InputSourceInfo& source, std::function<void(int status)> done) {
    const std::optional<int> index = indexOf(source);
    if (!index) {
        later([done = std::move(done)] { done(statusNotEnabled); });
        return;
    }
    // The list may be replaced before the answer comes, so the index counts only if the same
    // identifier still stands there. The switch is taken before `done` runs, so `done` already
    // finds the new source current.
    switchLayout(*index, [this, index = *index, id = source.sourceID, done = std::move(done)](int status) {
        // The announcement may come on another connection than the answer, later.
        if (status == 0 && sources_ && index < sources_->size() && sources_->at(index).sourceID == id)
            takeSwitch(index);
        done(status);
    });
}

void CompositorKeyboardLayouts::takeLayouts(std::optional<QList<InputSourceInfo>> sources,
                                            std::optional<int> current) {
    // An index means nothing without its list. Dropping it also makes repeated news of an
    // unreachable compositor compare equal below, so it is signalled once.
    if (!sources)
        current.reset();
    if (sources == sources_ && current == current_)
        return;
    // Both are stored before the signal, so a slot that asks for the sources sees the new pair.
    sources_ = std::move(sources);
    current_ = current;
    Q_EMIT sourcesRefreshed();
}

void CompositorKeyboardLayouts::takeSwitch(int index) {
    // After select() has recorded index 2, the compositor's own announcement of 2 ends here, so
    // one switch is signalled once. An unknown current index equals no number, so the first valid
    // announcement passes.
    if (!sources_ || index < 0 || index >= sources_->size() || current_ == index)
        return;
    current_ = index;
    Q_EMIT selectedSourceChanged();
}

// The handle is the index the layout had when it was listed; a keymap changed since then may have moved
// it, so the identifier decides where the two disagree.
std::optional<int> CompositorKeyboardLayouts::indexOf(const InputSourceInfo& source) const {
    if (!sources_)
        return std::nullopt;
    bool isNumber = false;
    const int handle = source.handle.toInt(&isNumber);
    // The name is compared too, as two layouts without an identifier would otherwise look the
    // same.
    if (isNumber && handle >= 0 && handle < sources_->size() &&
        sources_->at(handle).sourceID == source.sourceID &&
        sources_->at(handle).localizedName == source.localizedName)
        return handle;
    if (!source.sourceID)
        return std::nullopt;
    // If "xkb:de" was listed at 1 and a new keymap puts it at 0, handle 1 no longer matches and
    // this returns 0. Of several layouts with the same identifier the first wins.
    for (int index = 0; index < sources_->size(); ++index)
        if (sources_->at(index).sourceID == source.sourceID)
            return index;
    return std::nullopt;
}
