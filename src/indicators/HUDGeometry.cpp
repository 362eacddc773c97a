/*
 * Turns what a HUD shows into lengths and a position, using arithmetic on the text and no font
 * metrics. The label text is split into graphemes, each adds a fixed share of the font size, and
 * the sum plus the padding, key cap slot and gap gives the plate width, held between two limits.
 * The label column is that width with the fixed parts taken off again, so the two always add up.
 * Placement is a separate step that takes the finished size. Nothing here keeps state, so equal
 * arguments give equal lengths and positions.
 */
#include "indicators/HUDGeometry.h"

#include "input_sources/DisplayName.h"
#include "platform/LayoutNames.h"
#include "platform/Localized.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace HUDGeometry {
namespace {
constexpr double asciiWidthFactor = 0.64;

// Everything on the plate that is not the label column.
double chromeWidth(double s) {
    // At scale 1 this is 2 × 18 + 32 + 12 = 80.
    return (2 * horizontalPadding + keyCapSlot + spacing) * s;
}

// Hands the graphemes to `visit` in text order until it returns false. The views point into
// `text`, so a visitor that keeps one must copy it.
template <typename Visit> void forEachGrapheme(const QString& text, Visit visit) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start && !visit(QStringView(text).mid(start, end - start)))
            return;
        start = end;
    }
}
} // namespace

double estimatedTextWidth(const QString& text, double f) {
    double width = 0;
    forEachGrapheme(text, [&](QStringView cluster) {
        const bool isSingleAscii = cluster.size() == 1 && cluster.front().unicode() < 0x80;
        width += isSingleAscii ? asciiWidthFactor * f : f;
        return true;
    });
    return width;
}

QString labelText(const HUDKind& kind) {
    if (const auto* caps = std::get_if<HUDKind::CapsLock>(&kind.value))
        return caps->isOn ? localized(QT_TRANSLATE_NOOP("Tavrin", "ON"))
                          : localized(QT_TRANSLATE_NOOP("Tavrin", "OFF"));
    return shownInputMethodName(displayName(std::get<HUDKind::InputMethod>(kind.value).name));
}

double hudWidth(const HUDKind& kind, double s, double f) {
    // "ON" at s = 1 and f = 24 needs 2 × 0.64 × 24 + 80 = 110.72, which the minimum raises to 118.
    const double content = estimatedTextWidth(labelText(kind), f) + chromeWidth(s);
    return std::min(maximumWidth * s, std::max(minimumWidth * s, content));
}

double labelWidth(const HUDKind& kind, double s, double f) {
    // Taken from the clamped width, so at s = 1 the label gets 38 to 168 however long its text is.
    return hudWidth(kind, s, f) - chromeWidth(s);
}

QString keyCapText(const QString& name) {
    const QString lower = name.toLower();
    // "us" must be the whole name, because "Russian" contains it too.
    if (lower.contains(u"abc") || lower.contains(u"english") || lower.contains(u"u.s.") || lower == u"us")
        return QStringLiteral("A");
    if (lower.contains(u"pinyin") || name.contains(u"拼"))
        return localized(QT_TRANSLATE_NOOP("Tavrin", "拼"));
    // The first letter of the name the label shows: "Deutsch" for X11's "German" under a German locale.
    QString first;
    forEachGrapheme(layoutNameInUserLanguage(name), [&](QStringView cluster) {
        // Returning false ends the walk after one grapheme; an empty name leaves the cap text
        // empty.
        first = cluster.toString().toUpper();
        return false;
    });
    return first;
}

QPointF hudOrigin(HUDPosition position, const QRectF& available, const QSizeF& size) {
    const double w = size.width();
    const double h = size.height();
    const double left = available.left() + screenMargin;
    const double centerX = available.center().x() - w / 2;
    // An 118 × 58 plate in a 1920 × 1080 area at the origin gets right = 1778 and bottom = 998.
    const double right = available.right() - w - screenMargin;
    const double top = available.top() + screenMargin;
    const double bottom = available.bottom() - h - screenMargin;
    switch (position) {
    case HUDPosition::topLeft:
        return {left, top};
    case HUDPosition::topCenter:
        return {centerX, top};
    case HUDPosition::topRight:
        return {right, top};
    case HUDPosition::center:
        return {centerX, available.center().y() - h / 2};
    case HUDPosition::bottomLeft:
        return {left, bottom};
    case HUDPosition::bottomCenter:
        return {centerX, bottom};
    case HUDPosition::bottomRight:
        return {right, bottom};
    }
    // Reached only by a value outside the cases above, which is placed like bottomCenter;
    // hudAnchors falls back to the same edge.
    return {centerX, bottom};
}
Qt::Edges hudAnchors(HUDPosition position) {
    switch (position) {
    case HUDPosition::topLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case HUDPosition::topCenter:
        return Qt::TopEdge;
    case HUDPosition::topRight:
        return Qt::TopEdge | Qt::RightEdge;
    case HUDPosition::center:
        return {};
    case HUDPosition::bottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HUDPosition::bottomCenter:
        return Qt::BottomEdge;
    case HUDPosition::bottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    }
    return Qt::BottomEdge;
}
} // namespace HUDGeometry
