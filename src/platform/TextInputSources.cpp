/*
 * Supplies the default deferred reading: currentSource() is called when the queued work runs, not
 * when the reading is requested.
 */
#include "platform/TextInputSources.h"

void TextInputSources::readCurrentSource(std::function<void(std::optional<InputSourceInfo>)> done) {
    later([this, done = std::move(done)] { done(currentSource()); });
}

void TextInputSources::later(std::function<void()> work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}
