/*
 * Paints the HUD into an image and checks single pixels or counts coloured ones, so no window or
 * stored reference picture is needed. render() makes the image; over(), base() and white() rebuild
 * the colour that stacked translucent layers should give, and near() compares the two. The pixel
 * positions follow from the layout at scale 1: the key top spans x 20 to 48, the label starts at
 * 62, and 18 points remain free on its right. Changing that layout means recomputing them.
 */
#include "indicators/HUDFont.h"
#include "indicators/HUDGlyphs.h"
#include "indicators/HUDView.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(HUDKind)

namespace {
// Opaque and unlike the greys and whites of plate and key cap, so matching pixels can only be
// label text.
const QColor cyan = QColor::fromRgbF(0.45f, 0.92f, 1.0f);

QImage render(const HUDKind& kind, const HUDAppearance& appearance = {}, double previewScale = 1) {
    const QSizeF plate = HUDView::plateSize(kind, appearance) * previewScale;
    // Rounded up so a fractional plate is not cut: 126.08 gives 127 columns, the last barely
    // covered.
    QImage image(int(std::ceil(plate.width())), int(std::ceil(plate.height())), QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the corner tests rely on untouched pixels having
    // alpha 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(previewScale, previewScale);
    HUDView::paint(painter, kind, appearance);
    // Painting must be finished before the image is handed out.
    painter.end();
    return image;
}

// `top` composited over `bottom` (straight alpha), as the layers stack.
QColor over(const QColor& top, const QColor& bottom) {
    // For white at 0.0368 over the base at 0.46, alpha is 0.0368 + 0.46 × 0.9632 = 0.48 and red
    // (0.0368 + 0.32 × 0.443) / 0.48 = 0.372.
    const double a = top.alphaF() + bottom.alphaF() * (1 - top.alphaF());
    auto channel = [&](double t, double b) {
        // Two fully transparent colours have no colour to weigh; this avoids dividing by zero.
        return a == 0 ? 0 : (t * top.alphaF() + b * bottom.alphaF() * (1 - top.alphaF())) / a;
    };
    return QColor::fromRgbF(float(channel(top.redF(), bottom.redF())),
                            float(channel(top.greenF(), bottom.greenF())),
                            float(channel(top.blueF(), bottom.blueF())), float(a));
}

QColor base(double opacity) {
    return QColor::fromRgbF(0.32f, 0.32f, 0.31f, float(opacity));
}

QColor white(double alpha) {
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}

// Allows a few steps of 255 for 8-bit rounding while blending, and logs both colours because
// QVERIFY shows only the expression.
bool near(const QColor& actual, const QColor& expected, int tolerance = 3) {
    const bool close = std::abs(actual.red() - expected.red()) <= tolerance &&
                       std::abs(actual.green() - expected.green()) <= tolerance &&
                       std::abs(actual.blue() - expected.blue()) <= tolerance &&
                       std::abs(actual.alpha() - expected.alpha()) <= tolerance;
    if (!close)
        qWarning() << "got" << actual << "expected" << expected;
    return close;
}

// Pixels of `color` (fully covered glyph pixels) in columns [left, right).
int countColour(const QImage& image, const QColor& color, int left, int right) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(0, left); x < std::min(image.width(), right); ++x)
            if (std::abs(image.pixelColor(x, y).red() - color.red()) <= 2 &&
                std::abs(image.pixelColor(x, y).green() - color.green()) <= 2 &&
                std::abs(image.pixelColor(x, y).blue() - color.blue()) <= 2 &&
                image.pixelColor(x, y).alpha() == 255)
                ++count;
    return count;
}
} // namespace

// The plate drawn offscreen into an image: its layers, key cap and label.
class HUDViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plateIsRoundedWithTransparentCorners() {
        const QImage image = render(HUDKind::capsLock(false));
        QCOMPARE(image.size(), QSize(127, 58));
        // Uses column 125, since column 126 is covered by only 0.08 of a pixel.
        for (const QPoint corner : {QPoint(0, 0), QPoint(125, 0), QPoint(0, 57), QPoint(125, 57)})
            QCOMPARE(image.pixelColor(corner).alpha(), 0);
        // The pixel's centre (2.5, 2.5) is 13.4 from the arc's centre (12, 12); that of (5, 5) is
        // 9.2 away.
        QCOMPARE(image.pixelColor(2, 2).alpha(), 0); // outside a radius of 12
        QVERIFY(image.pixelColor(5, 5).alpha() > 0);
    }

    void cornersGrowWithTheScale() {
        HUDAppearance doubled;
        doubled.scale = 2;
        // The font size does not follow the scale by itself and is set along with it: 22 × 2.
        doubled.fontSize = 44;
        QCOMPARE(HUDView::plateSize(HUDKind::capsLock(true), doubled), QSizeF(236, 116));
        const QImage image = render(HUDKind::capsLock(true), doubled);
        // This pixel is inside the plate at scale 1, so it shows the radius has grown: 26.2 from
        // (24, 24), against 19.1 for (10, 10).
        QCOMPARE(image.pixelColor(5, 5).alpha(), 0); // outside a radius of 24
        QVERIFY(image.pixelColor(10, 10).alpha() > 0);
    }

    // The left padding at mid-height shows the base colour under the gradient's middle stop.
    void baseAndGlossLayers_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("drawn");
        QTest::newRow("default") << 0.46 << 0.46;
        QTest::newRow("opaque") << 1.0 << 1.0;
        QTest::newRow("0 is drawn as 0.2") << 0.0 << 0.2;
        QTest::newRow("above 1 is drawn as 1") << 1.7 << 1.0;
    }
    void baseAndGlossLayers() {
        QFETCH(double, stored);
        QFETCH(double, drawn);
        HUDAppearance appearance;
        appearance.backgroundOpacity = stored;
        const QImage image = render(HUDKind::capsLock(true), appearance);
        // x = 6 lies between the rim and the key top. The opacity scales the gloss as well as the
        // base, so a stored 0 gives white at 0.016 over the base at 0.2.
        QVERIFY(near(image.pixelColor(6, 28), over(white(0.08 * drawn), base(drawn))));
    }

    void rimRunsJustInsideTheEdge() {
        const double o = 0.46;
        const QImage image = render(HUDKind::capsLock(true));
        // Top edge, middle: base, the gradient's top stop and the rim over it.
        QVERIFY(near(image.pixelColor(59, 0), over(white(0.26 * o), over(white(0.3 * o), base(o))), 4));
        // Left edge at mid-height, and one pixel further in where the rim has ended.
        QVERIFY(near(image.pixelColor(0, 28), over(white(0.26 * o), over(white(0.08 * o), base(o)))));
        QVERIFY(near(image.pixelColor(1, 28), over(white(0.08 * o), base(o))));
    }

    void keyTopIsNearlyWhite() {
        const QImage image = render(HUDKind::capsLock(true));
        // Inside the 28 × 28 key top (20…48, 15…43), clear of the arrow.
        const QColor keyTop = image.pixelColor(22, 17);
        QVERIFY(keyTop.red() >= 245 && keyTop.alpha() >= 245);
        // Same row, so the gloss is equal at both points and any difference would come from the
        // key top spilling over its edge.
        QCOMPARE(image.pixelColor(19, 17).red(), image.pixelColor(6, 17).red()); // plate just outside it
    }

    void slashOnlyWhileCapsLockIsOff() {
        // The arrow's box is (25, 20) to (43, 38); (34, 29) lies on the slash, inside the outline.
        const QImage on = render(HUDKind::capsLock(true));
        const QImage off = render(HUDKind::capsLock(false));
        // The arrow is an outline, so its middle shows the white key top until the slash crosses
        // it. The slash runs through the middle of the box: 25 + 9 = 34, 20 + 9 = 29.
        QVERIFY(on.pixelColor(34, 29).red() >= 240);
        QVERIFY(off.pixelColor(34, 29).red() <= 175);
        // The arrow itself is there in both: its left shaft line and its bar.
        for (const QImage& image : {on, off}) {
            // The shaft's left line is at 0.32 of the box, 25 + 0.32 × 18 = 30.8, and the bar at
            // 0.92 of its height, 20 + 0.92 × 18 = 36.6.
            QVERIFY(image.pixelColor(30, 31).red() <= 175);
            QVERIFY(image.pixelColor(34, 36).red() <= 175);
        }
    }

    void keyCapText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasText");
        QTest::newRow("Latin") << "ABC" << true;
        QTest::newRow("Chinese") << QStringLiteral("简体拼音") << true;
        QTest::newRow("empty name, empty key top") << QString() << false;
    }
    void keyCapText() {
        QFETCH(QString, name);
        QFETCH(bool, hasText);
        const QImage image = render(HUDKind::inputMethod(name));
        int grey = 0;
        for (int y = 17; y < 41; ++y) // inside the key top's rounded corners
            for (int x = 22; x < 46; ++x)
                grey += image.pixelColor(x, y).red() < 200;
        // The threshold of 10 keeps a few stray dark pixels from passing as a glyph.
        QCOMPARE(grey > 10, hasText);
    }

    void labelInTheChosenColour_data() {
        QTest::addColumn<HUDKind>("kind");
        QTest::newRow("ON") << HUDKind::capsLock(true);
        QTest::newRow("Chinese") << HUDKind::inputMethod(QStringLiteral("五笔"));
    }
    void labelInTheChosenColour() {
        QFETCH(HUDKind, kind);
        HUDAppearance appearance;
        appearance.textColor = cyan;
        const QImage image = render(kind, appearance);
        QVERIFY(countColour(image, cyan, 62, image.width()) > 20);
        // The key cap's text must not take the label colour.
        QCOMPARE(countColour(image, cyan, 0, 62), 0);
    }

    // "OFF" is a little wider than its 46-point column: it shrinks to fit rather than being cut, so the
    // column's last third holds the tall strokes of an F, not the low dots of an ellipsis.
    void slightlyTooWideLabelShrinks() {
        HUDAppearance appearance;
        appearance.textColor = cyan;
        const QImage image = render(HUDKind::capsLock(false), appearance);
        int top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 62 + 31; x < 62 + 46; ++x)
                if (image.pixelColor(x, y).alpha() == 255 &&
                    std::abs(image.pixelColor(x, y).green() - cyan.green()) <= 2) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // If no pixel matched, bottom is still −1 and top the image height, so the check fails
        // rather than passing on an empty column.
        QVERIFY2(bottom - top >= 10,
                 qPrintable(QStringLiteral("strokes from %1 to %2").arg(top).arg(bottom)));
    }

    void longLabelStaysInItsColumn() {
        HUDAppearance appearance;
        appearance.textColor = cyan;
        const QImage image =
            render(HUDKind::inputMethod("Japanese (Kana 86) with a very long suffix"), appearance);
        // The label is held at 168, so it ends at 62 + 168 = 230 and the 18 columns after it must
        // stay free of text.
        QCOMPARE(image.width(), 248);
        QVERIFY(countColour(image, cyan, 62, 230) > 20);
        QCOMPARE(countColour(image, cyan, 230, 248), 0);
    }

    void previewAtAFractionOfTheSize() {
        const QImage preview = render(HUDKind::capsLock(false), {}, 0.62);
        // 126.08 × 0.62 = 78.2 and 58 × 0.62 = 35.96, both rounded up.
        QCOMPARE(preview.size(), QSize(79, 36));
        QCOMPARE(preview.pixelColor(0, 0).alpha(), 0);
        // Close to the right edge, so the plate was scaled as a whole and not left short.
        QVERIFY(preview.pixelColor(76, 18).alpha() > 0);
    }

    void chineseUsesSimplifiedChineseGlyphs() {
        if (!QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK SC")))
            QSKIP("Noto Sans CJK SC is not installed");
        QImage device(1, 1, QImage::Format_ARGB32);
        const QFont font = hudFont(24, QFont::DemiBold, device);
        // QFontInfo tells the font actually matched, where QFont would only repeat the request.
        // The family matters because Chinese and Japanese share code points but differ in glyph
        // shapes.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Noto Sans CJK SC"));
        QVERIFY(QFontMetricsF(font).inFontUcs4(U'拼'));
    }

    void glyphOutlines() {
        // Unequal sides and an offset origin expose swapped axes or a forgotten offset: (0.5,
        // 0.08) of the box is (60, 36).
        const QRectF box(10, 20, 100, 200);
        const QPainterPath arrow = ShiftKeyGlyph::path(box);
        const QList<QPointF> arrowPoints{{60, 36},  {98, 112}, {78, 112}, {78, 172}, {42, 172},
                                         {42, 112}, {22, 112}, {60, 36},  {40, 204}, {80, 204}};
        QCOMPARE(arrow.elementCount(), arrowPoints.size());
        for (int i = 0; i < arrow.elementCount(); ++i) {
            QCOMPARE(QPointF(arrow.elementAt(i)), arrowPoints[i]);
            // Two subpaths: the arrow, closed by returning to its first point at index 7, and the
            // bar starting at 8.
            QCOMPARE(arrow.elementAt(i).isMoveTo(), i == 0 || i == 8);
        }
        const QPainterPath slash = SlashGlyph::path(box);
        QCOMPARE(slash.elementCount(), 2);
        QCOMPARE(QPointF(slash.elementAt(0)), QPointF(98, 40));
        QCOMPARE(QPointF(slash.elementAt(1)), QPointF(22, 200));
    }
};

// Fonts need a GUI application, which this macro creates.
QTEST_MAIN(HUDViewTest)
#include "tst_HUDView.moc"
