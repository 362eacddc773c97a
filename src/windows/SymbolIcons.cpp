/*
 * Resolves the interface's symbol names to pictures. symbolTable is the one list of known symbols:
 * glyph consults it before drawing a bundled SVG, themeName reads the icon theme's name from it,
 * and icon joins the two, with drawn glyphs as the fallback. A new symbol therefore needs both a
 * table entry and an SVG file named after it.
 */
#include "windows/SymbolIcons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>

namespace {

struct SymbolIcon {
    const char* symbol;
    const char* themeName;
};

// Symbols must be unique, since find returns the first match; theme names may repeat, as
// "input-keyboard" does.
constexpr std::array symbolTable{
    SymbolIcon{"keyboard.fill", "input-keyboard"},
    SymbolIcon{"slider.horizontal.3", "preferences-system"},
    SymbolIcon{"list.bullet.rectangle.fill", "view-list-details"},
    SymbolIcon{"capslock.fill", "input-keyboard"},
    SymbolIcon{"info.circle.fill", "help-about"},
    SymbolIcon{"sparkles", "starred"},
    SymbolIcon{"rectangle.on.rectangle", "window-new"},
    SymbolIcon{"keyboard.badge.eye", "input-keyboard"},
    SymbolIcon{"menubar.rectangle", "preferences-desktop"},
    SymbolIcon{"arrow.trianglehead.2.clockwise.rotate.90", "view-refresh"},
    SymbolIcon{"switch.2", "preferences-other"},
    SymbolIcon{"app.badge", "application-x-executable"},
    SymbolIcon{"gearshape", "preferences-system"},
    SymbolIcon{"plus", "list-add"},
    SymbolIcon{"minus", "list-remove"},
    SymbolIcon{"xmark.circle.fill", "edit-clear"},
};

const SymbolIcon* find(const QString& symbol) {
    for (const SymbolIcon& entry : symbolTable) {
        if (symbol == QLatin1String(entry.symbol))
            return &entry;
    }
    return nullptr;
}

QString glyphPath(const QString& symbol) {
    return QStringLiteral(":/icons/symbols/") + symbol + QStringLiteral(".svg");
}

} // namespace

namespace SymbolIcons {

QPixmap glyph(const QString& symbol, int size, const QColor& color, qreal devicePixelRatio) {
    // Logical size to device pixels: 16 at a ratio of 1.5 gives 24, and never less than 1, so the
    // pixmap can be painted on.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    if (find(symbol)) {
        QSvgRenderer renderer(glyphPath(symbol));
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // SourceIn keeps the opacity of what is already drawn and takes the colour from the fill.
        // The glyph is tinted, the rest stays transparent, and the SVG's own colours do not
        // matter.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
    }
    // Comes after the painting, which counts in device pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon icon(const QString& symbol, const QColor& fallbackColor) {
    QIcon fallback;
    // Several sizes let Qt choose a close one instead of stretching a single bitmap.
    for (int size : {16, 22, 24, 32, 48, 64})
        fallback.addPixmap(glyph(symbol, size, fallbackColor, 1.0));
    // An unknown symbol has no theme name and returns the fallback, whose pixmaps are then fully
    // transparent.
    const QString name = themeName(symbol);
    return name.isEmpty() ? fallback : QIcon::fromTheme(name, fallback);
}

QString themeName(const QString& symbol) {
    const SymbolIcon* entry = find(symbol);
    return entry ? QString::fromLatin1(entry->themeName) : QString();
}

QStringList symbols() {
    QStringList names;
    for (const SymbolIcon& entry : symbolTable)
        names.append(QString::fromLatin1(entry.symbol));
    return names;
}

} // namespace SymbolIcons
