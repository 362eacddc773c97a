#pragma once

#include "indicators/HUDKind.h"
#include "settings/HUDPreferences.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtCore/qnamespace.h>

// The HUD's sizes and placement. Widths come from a per-character estimate rather than from laid-out
// text, so the window and the view agree on the same number without measuring anything.
// s is the effective scale and f the effective (already scaled) font size.
namespace HUDGeometry {
// Base lengths, multiplied by s.
inline constexpr double height = 58;
inline constexpr double cornerRadius = 12;
inline constexpr double horizontalPadding = 18;
inline constexpr double keyCapSlot = 32;
inline constexpr double spacing = 12;
inline constexpr double minimumWidth = 118;
inline constexpr double maximumWidth = 248;
// Distance from the edges of the available area; not scaled.
inline constexpr double screenMargin = 24;

// 0.64 × f for a user-perceived character that is one ASCII character, f for any other.
double estimatedTextWidth(const QString& text, double f);
// "ON" / "OFF", or the display name of the input method.
QString labelText(const HUDKind& kind);
double hudWidth(const HUDKind& kind, double s, double f);
double labelWidth(const HUDKind& kind, double s, double f);
// The key cap's short text for the name the HUD receives (not its display name).
QString keyCapText(const QString& name);
// Top-left corner of a HUD of `size` in `available` (Qt coordinates: y grows downwards).
QPointF hudOrigin(HUDPosition position, const QRectF& available, const QSizeF& size);
// The edges of the available area a HUD at `position` keeps `screenMargin` from; centred along the
// others. The same placement as hudOrigin, for a compositor that places the HUD itself.
Qt::Edges hudAnchors(HUDPosition position);
} // namespace HUDGeometry
