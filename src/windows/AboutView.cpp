#include "windows/AboutView.h"

#include "TavrinConfig.h"
#include "platform/Localized.h"
#include "windows/Logo.h"
#include "windows/ViewStyle.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel* makeCentredLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    // Keeps Qt from guessing that a text with markup in it is rich text, so translations show
    // exactly as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}
} // namespace

AboutView::AboutView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(14);
    layout->addStretch(1);

    auto* logo = new QLabel(this);
    logo->setFixedSize(72, 72);
    // Drawn before the view is on a screen, so for the sharpest screen there is.
    logo->setPixmap(Logo::pixmap(72, qApp->devicePixelRatio()));
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    layout->addWidget(makeCentredLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "Tavrin")),
                                       ViewStyle::systemFont(22, QFont::DemiBold), this));

    const QColor secondary = ViewStyle::secondaryTextColor(palette());
    QLabel* version = makeCentredLabel(versionString(), ViewStyle::systemFont(13), this);
    version->setObjectName(QStringLiteral("version"));
    ViewStyle::setTextColor(*version, secondary);
    layout->addWidget(version);

    QLabel* copyright = makeCentredLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "© 2026 Tavrin 开发团队")),
                                         ViewStyle::systemFont(11.5), this);
    QColor faint = secondary;
    faint.setAlphaF(secondary.alphaF() * 0.72f);
    ViewStyle::setTextColor(*copyright, faint);
    layout->addWidget(copyright);

    layout->addStretch(1);
}

QString AboutView::versionString() {
    // QStringLiteral needs a string literal, so a build without a version must define
    // TAVRIN_VERSION as "" rather than leave it out.
    const QString built = QStringLiteral(TAVRIN_VERSION);
    return built.isEmpty() ? QStringLiteral("1.0") : built;
}
