#include "indicators/HUDFont.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QStringList>

QFont hudFont(double pixelSize, QFont::Weight weight, const QPaintDevice& device) {
    static const QStringList families{QStringLiteral("Noto Sans CJK SC"),
                                      QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
    QFont font;
    font.setFamilies(families);
    font.setWeight(weight);
    // Point sizes keep fractional sizes (a scaled HUD, a shrunk label) that pixel sizes would round.
    font.setPointSizeF(pixelSize * 72.0 / device.logicalDpiY());
    return font;
}
