/*
 * Turns stored HUD preferences into values the HUD can draw with. Two constant tables tie each
 * position and colour to its stored text and its title, and conversions in both directions search
 * them, so a new enumerator needs a row here. Numbers are brought into a drawable range and
 * unknown text falls back to a default, so the getters of HUDPreferences return a usable value
 * whatever is stored.
 */
#include "settings/HUDPreferences.h"

#include "platform/Localized.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace {
// `raw` is the text kept in the preferences, so changing one makes values stored earlier unknown.
// `title` is only marked for translation in the table; localized() looks it up at each call.
struct PositionEntry {
    HUDPosition position;
    const char* raw;
    const char* title;
};

// In the order the pickers list them.
constexpr PositionEntry positionTable[] = {
    {HUDPosition::topLeft, "topLeft", QT_TRANSLATE_NOOP("Tavrin", "左上")},
    {HUDPosition::topCenter, "topCenter", QT_TRANSLATE_NOOP("Tavrin", "顶部居中")},
    {HUDPosition::topRight, "topRight", QT_TRANSLATE_NOOP("Tavrin", "右上")},
    {HUDPosition::center, "center", QT_TRANSLATE_NOOP("Tavrin", "屏幕居中")},
    {HUDPosition::bottomLeft, "bottomLeft", QT_TRANSLATE_NOOP("Tavrin", "左下")},
    {HUDPosition::bottomCenter, "bottomCenter", QT_TRANSLATE_NOOP("Tavrin", "底部居中")},
    {HUDPosition::bottomRight, "bottomRight", QT_TRANSLATE_NOOP("Tavrin", "右下")},
};

struct ColorEntry {
    HUDTextColor color;
    const char* raw;
    const char* title;
    float red, green, blue;
};

// Components run from 0 to 1, as QColor::fromRgbF expects. Black is a very dark grey of 0.12, not
// pure 0.
constexpr ColorEntry colorTable[] = {
    {HUDTextColor::white, "white", QT_TRANSLATE_NOOP("Tavrin", "白色"), 1.0f, 1.0f, 1.0f},
    {HUDTextColor::black, "black", QT_TRANSLATE_NOOP("Tavrin", "黑色"), 0.12f, 0.12f, 0.12f},
    {HUDTextColor::cyan, "cyan", QT_TRANSLATE_NOOP("Tavrin", "青色"), 0.45f, 0.92f, 1.0f},
    {HUDTextColor::green, "green", QT_TRANSLATE_NOOP("Tavrin", "绿色"), 0.56f, 0.95f, 0.68f},
    {HUDTextColor::yellow, "yellow", QT_TRANSLATE_NOOP("Tavrin", "黄色"), 1.0f, 0.88f, 0.42f},
};

// The search result is dereferenced without a test for the end, so every enumerator must have a
// row. The returned reference points into a constant table and stays valid.
template <typename Entry, std::size_t size, typename Key>
const Entry& entryFor(const Entry (&table)[size], Key key, Key Entry::*member) {
    return *std::find_if(std::begin(table), std::end(table),
                         [&](const Entry& entry) { return entry.*member == key; });
}

// Gives none when no row matches, which leaves the choice of a default to the caller.
template <typename Entry, std::size_t size, typename Key>
std::optional<Key> keyForRaw(const Entry (&table)[size], const QString& raw, Key Entry::*member) {
    for (const Entry& entry : table)
        if (raw == QLatin1String(entry.raw))
            return entry.*member;
    return std::nullopt;
}

// A hand-edited file can hold inf, nan or 1e300; none of them may reach the HUD's float-to-int sizes.
double positiveUpToOr(double value, double largest, double fallback) {
    // Written as a negation because every comparison with nan is false: nan is caught here
    // together with zero and negative numbers. Infinity is greater than 0 and needs the second
    // test, or it would be cut to `largest` instead of giving the fallback. For a scale, -1 and
    // inf both give 1, while 1e300 gives 5.
    if (!(value > 0) || !std::isfinite(value))
        return fallback;
    return std::min(value, largest);
}
} // namespace

namespace HUDPositions {
QList<HUDPosition> allCases() {
    QList<HUDPosition> cases;
    for (const auto& entry : positionTable)
        cases.append(entry.position);
    return cases;
}

QString rawValue(HUDPosition position) {
    return QString::fromLatin1(entryFor(positionTable, position, &PositionEntry::position).raw);
}

std::optional<HUDPosition> fromRawValue(const QString& raw) {
    return keyForRaw(positionTable, raw, &PositionEntry::position);
}

QString title(HUDPosition position) {
    return localized(entryFor(positionTable, position, &PositionEntry::position).title);
}
} // namespace HUDPositions

namespace HUDTextColors {
QList<HUDTextColor> allCases() {
    QList<HUDTextColor> cases;
    for (const auto& entry : colorTable)
        cases.append(entry.color);
    return cases;
}

QString rawValue(HUDTextColor color) {
    return QString::fromLatin1(entryFor(colorTable, color, &ColorEntry::color).raw);
}

std::optional<HUDTextColor> fromRawValue(const QString& raw) {
    return keyForRaw(colorTable, raw, &ColorEntry::color);
}

QString title(HUDTextColor color) {
    return localized(entryFor(colorTable, color, &ColorEntry::color).title);
}

QColor color(HUDTextColor color) {
    const ColorEntry& entry = entryFor(colorTable, color, &ColorEntry::color);
    return QColor::fromRgbF(entry.red, entry.green, entry.blue);
}
} // namespace HUDTextColors

double HUDPreferences::duration() const {
    // An unwritten duration reads as 0, which is not positive and so becomes the default.
    return positiveUpToOr(defaults_.doubleForKey(durationKey), largestDuration, defaultDuration);
}

double HUDPreferences::scale() const {
    return positiveUpToOr(defaults_.doubleForKey(scaleKey), largestScale, defaultScale);
}

double HUDPreferences::fontSize() const {
    // The HUD's own fallback is 24, larger than the 22 the hint pane shows while the key is unwritten.
    return positiveUpToOr(defaults_.doubleForKey(fontSizeKey), largestFontSize, 24.0) * scale();
}

HUDPosition HUDPreferences::position() const {
    const auto raw = defaults_.stringForKey(positionKey);
    return raw ? HUDPositions::fromRawValue(*raw).value_or(HUDPosition::bottomCenter)
               : HUDPosition::bottomCenter;
}

HUDTextColor HUDPreferences::textColor() const {
    const auto raw = defaults_.stringForKey(textColorKey);
    return raw ? HUDTextColors::fromRawValue(*raw).value_or(HUDTextColor::white) : HUDTextColor::white;
}

double HUDPreferences::backgroundOpacity() const {
    // Unlike the other doubles, an unwritten opacity is not 0 but the pane's default.
    const double stored = defaults_.containsKey(backgroundOpacityKey)
                              ? defaults_.doubleForKey(backgroundOpacityKey)
                              : defaultBackgroundOpacity;
    // Needed before the clamp, which would let nan through unchanged.
    if (!std::isfinite(stored))
        return defaultBackgroundOpacity;
    // A stored 0 counts as a real choice here and is raised to 0.2, not replaced by the default.
    return std::clamp(stored, backgroundOpacityRange.minimum, backgroundOpacityRange.maximum);
}
