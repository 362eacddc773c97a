/*
 * Accepts a source only if it passes the capability, category and type checks and no excluded
 * keyword occurs in its id or name.
 */
#include "input_sources/InputSourceFilter.h"

namespace InputSourceFilter {

bool isListedInputSource(const InputSourceInfo& source) {
    if (source.isSelectCapable != true)
        return false;
    if (source.category != InputSourceKind::categoryKeyboard)
        return false;
    if (source.type != InputSourceKind::typeKeyboardLayout &&
        source.type != InputSourceKind::typeKeyboardInputMode)
        return false;
    // A missing id or name becomes empty text, which contains no keyword; "Emoji Picker" is
    // lower-cased and caught by "emoji".
    const QString id = source.sourceID.value_or(QString()).toLower();
    const QString name = source.localizedName.value_or(QString()).toLower();
    for (const QString& keyword : excludedSourceKeywords)
        if (id.contains(keyword) || name.contains(keyword))
            return false;
    return true;
}

} // namespace InputSourceFilter
