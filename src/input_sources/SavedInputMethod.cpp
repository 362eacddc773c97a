#include "input_sources/SavedInputMethod.h"

bool SavedInputMethod::operator==(const SavedInputMethod& other) const {
    const auto nfc = [](const QString& text) { return text.normalized(QString::NormalizationForm_C); };
    if (nfc(name) != nfc(other.name))
        return false;
    if (sourceID.has_value() != other.sourceID.has_value())
        return false;
    return !sourceID || nfc(*sourceID) == nfc(*other.sourceID);
}

QString SavedInputMethod::logDescription() const {
    return name + QStringLiteral(" [") + sourceID.value_or(QStringLiteral("no-id")) + QStringLiteral("]");
}
