/*
 * Stores the enabled names and describes them anew at each request, so details learnt later show
 * up without a new list.
 */
#include "platform/linux/input_methods/FrameworkInputSources.h"

std::optional<QList<InputSourceInfo>> FrameworkInputSources::enabledSources() {
    if (!enabled_)
        return std::nullopt;
    QList<InputSourceInfo> sources;
    for (const QString& name : *enabled_)
        sources.append(describe(name));
    return sources;
}

void FrameworkInputSources::select(const InputSourceInfo& source, std::function<void(int status)> done) {
    // The handle stands in for a missing sourceID; if that is empty too, the source is refused
    // even before the first list.
    const QString name = source.sourceID.value_or(source.handle.toString());
    if (name.isEmpty() || (enabled_ && !enabled_->contains(name))) {
        later([done = std::move(done)] { done(statusNotEnabled); });
        return;
    }
    selectEnabled(name, std::move(done));
}

bool FrameworkInputSources::hasAnswered() const {
    return enabled_ && hasReadCurrent();
}

void FrameworkInputSources::takeEnabled(const QStringList& names) {
    enabled_ = names;
    Q_EMIT sourcesRefreshed();
}
