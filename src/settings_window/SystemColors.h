#pragma once

#include <QColor>

// The platform's named colours the panes use for icons and states.
namespace SystemColors {
inline const QColor green = QColor(0x34, 0xc7, 0x59);
inline const QColor orange = QColor(0xff, 0x95, 0x00);
inline const QColor pink = QColor(0xff, 0x2d, 0x55);
inline const QColor purple = QColor(0xaf, 0x52, 0xde);
} // namespace SystemColors
