/*
 * Compares and describes remembered input methods, treating canonically equivalent spellings as
 * the same text.
 */
#include "input_sources/SavedInputMethod.h"

#include "input_sources/CanonicalText.h"

bool SavedInputMethod::operator==(const SavedInputMethod& other) const {
    if (!CanonicalText::equal(name, other.name))
        return false;
    if (sourceID.has_value() != other.sourceID.has_value())
        return false;
    // Past the check above both ids are present or both absent, so dereferencing the other one is
    // valid.
    return !sourceID || CanonicalText::equal(*sourceID, *other.sourceID);
}

QString SavedInputMethod::logDescription() const {
    return name + QStringLiteral(" [") + sourceID.value_or(QStringLiteral("no-id")) + QStringLiteral("]");
}
