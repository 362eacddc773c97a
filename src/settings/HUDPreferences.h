#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class UserDefaults;

// Where on the screen the HUD appears; stored as its raw value under "hudPosition".
enum class HUDPosition { topLeft, topCenter, topRight, center, bottomLeft, bottomCenter, bottomRight };

// The HUD label's colour; stored as its raw value under "hudTextColor".
enum class HUDTextColor { white, black, cyan, green, yellow };

namespace HUDPositions {
QList<HUDPosition> allCases();
QString rawValue(HUDPosition position);
std::optional<HUDPosition> fromRawValue(const QString& raw); // exact, case-sensitive
QString title(HUDPosition position);                         // localized
} // namespace HUDPositions

namespace HUDTextColors {
QList<HUDTextColor> allCases();
QString rawValue(HUDTextColor color);
std::optional<HUDTextColor> fromRawValue(const QString& raw);
QString title(HUDTextColor color);
QColor color(HUDTextColor color);
} // namespace HUDTextColors

// What a settings slider offers for one HUD number. The HUD itself takes any drawable value.
struct HUDNumberRange {
    double minimum;
    double maximum;
    double step;
};

// The six HUD preferences as the HUD uses them, read afresh on every call; nothing is cached.
class HUDPreferences {
public:
    // Keys and the defaults the hint pane shows while a key is unwritten.
    static inline const QString durationKey = QStringLiteral("hudDuration");
    static inline const QString fontSizeKey = QStringLiteral("hudFontSize");
    static inline const QString positionKey = QStringLiteral("hudPosition");
    static inline const QString scaleKey = QStringLiteral("hudScale");
    static inline const QString textColorKey = QStringLiteral("hudTextColor");
    static inline const QString backgroundOpacityKey = QStringLiteral("hudBackgroundOpacity");
    static constexpr double defaultDuration = 2.0;
    static constexpr double defaultFontSize = 22.0;
    static constexpr double defaultScale = 1.0;
    static constexpr double defaultBackgroundOpacity = 0.46;
    static constexpr HUDNumberRange durationRange{1, 6, 1};
    static constexpr HUDNumberRange scaleRange{0.7, 1.2, 0.05};
    static constexpr HUDNumberRange backgroundOpacityRange{0.2, 1.0, 0.01};
    static constexpr HUDNumberRange fontSizeRange{12, 30, 1};
    // Beyond these a HUD would not fit a screen or its sizes and timers would overflow; a larger stored
    // value is drawn at the limit.
    static constexpr double largestDuration = 3600;
    static constexpr double largestScale = 5;
    static constexpr double largestFontSize = 200;

    explicit HUDPreferences(const UserDefaults& defaults) : defaults_(defaults) {}

    // A stored number that is not finite reads as the default, one above its limit as the limit.
    double duration() const;          // stored value if > 0, else 2
    double scale() const;             // s: stored value if > 0, else 1
    double fontSize() const;          // f: (stored value if > 0, else 24) × s
    HUDPosition position() const;     // bottomCenter when absent or unknown
    HUDTextColor textColor() const;   // white when absent or unknown
    double backgroundOpacity() const; // stored value, 0.46 while unwritten

private:
    const UserDefaults& defaults_;
};
