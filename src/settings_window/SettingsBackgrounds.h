#pragma once

class QPainter;
class QPalette;
class QRectF;

// The painted layers behind the settings window. The platform's blur materials have no counterpart
// here, so translucent layers stand in for them.
namespace SettingsBackgrounds {

// The whole window: window colour, a cool light tint, a blue glow from the bottom-left corner.
void paintWindowBackdrop(QPainter& painter, const QRectF& rect, const QPalette& palette);
// The sidebar: dark translucent layers over the backdrop.
void paintSidebar(QPainter& painter, const QRectF& rect);
// The detail area: the control background with a faint blue-green tint.
void paintDetail(QPainter& painter, const QRectF& rect, const QPalette& palette);

} // namespace SettingsBackgrounds
