/*
 * Checks the drawn artwork pixel by pixel: the bundled symbol glyphs and the application logo.
 * Each picture is requested with a logical size and a pixel ratio, converted to an image, then
 * examined for its real size, its transparency and its colours. The glyph tests tolerate changes
 * of shape, since they fix only how much is drawn and in which tint.
 */
#include "windows/Logo.h"
#include "windows/SymbolIcons.h"

#include <QImage>
#include <QTest>

namespace {

// Counts every pixel that is not fully transparent, so the soft edges of a shape count too.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySymbolOfTheInterfaceHasAThemeNameAndABundledGlyph_data() {
        QTest::addColumn<QString>("symbol");
        for (const char* symbol :
             {"keyboard.fill", "slider.horizontal.3", "list.bullet.rectangle.fill", "capslock.fill",
              "info.circle.fill", "sparkles", "rectangle.on.rectangle", "keyboard.badge.eye",
              "menubar.rectangle", "arrow.trianglehead.2.clockwise.rotate.90", "switch.2", "app.badge",
              "gearshape", "plus", "minus", "xmark.circle.fill"})
            QTest::newRow(symbol) << QString::fromLatin1(symbol);
    }
    void everySymbolOfTheInterfaceHasAThemeNameAndABundledGlyph() {
        QFETCH(QString, symbol);
        QVERIFY(SymbolIcons::symbols().contains(symbol));
        QVERIFY(!SymbolIcons::themeName(symbol).isEmpty());
        const QImage glyph = SymbolIcons::glyph(symbol, 24, Qt::red, 2.0).toImage();
        // A size of 24 at ratio 2.0 gives 48 by 48 real pixels.
        QCOMPARE(glyph.size(), QSize(48, 48));
        const int opaque = opaquePixels(glyph);
        // The lower bound is 2304 / 20 = 115 pixels, enough to tell a glyph from stray dots.
        QVERIFY2(opaque > 48 * 48 / 20, qPrintable(QString::number(opaque))); // something is drawn
        QVERIFY(opaque < 48 * 48);                                            // on a transparent ground
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                const QRgb pixel = glyph.pixel(x, y);
                // Only fully opaque pixels are compared, as blending at the edges can alter the
                // colour stored in a partly transparent one.
                if (qAlpha(pixel) == 255)
                    QCOMPARE(QColor(pixel), QColor(Qt::red)); // one colour: the tint
            }
        }
        QVERIFY(!SymbolIcons::icon(symbol).isNull());
    }

    // An unknown name gives an empty theme name and a picture with nothing drawn, not an error.
    void unknownSymbolsGiveNothing() {
        QVERIFY(SymbolIcons::themeName(QStringLiteral("bolt.fill")).isEmpty());
        QCOMPARE(opaquePixels(SymbolIcons::glyph(QStringLiteral("bolt.fill"), 16, Qt::white, 1.0).toImage()),
                 0);
    }

    void logoIsDrawnAtTheRequestedSize() {
        const QPixmap logo = Logo::pixmap(54, 2.0);
        QCOMPARE(logo.size(), QSize(108, 108));
        // The pixmap carries its ratio: 108 real pixels count as 54 in layout.
        QCOMPARE(logo.deviceIndependentSize(), QSizeF(54, 54));
        const QImage image = logo.toImage();
        // Coordinates are real pixels, so x = 54 is the middle of the 108. The colour is tested by
        // its balance and not by an exact value.
        const QColor body = image.pixel(54, 30); // the keyboard's blue-teal body
        QVERIFY2(body.blue() > body.red() + 60 && body.green() > body.red(), qPrintable(body.name()));
        // The corner must stay transparent, so the logo does not fill its square.
        QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
        QVERIFY(!Logo::icon().isNull());
    }
};

QTEST_MAIN(ArtworkTest)
#include "tst_Artwork.moc"
