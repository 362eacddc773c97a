/*
 * Builds the help window's content in one pass when the view is constructed: a header that stays
 * in place, a thin divider and a scroll area with the guide. makeGuide first measures the terms of
 * all sections, then hands the same font and column width to each makeSection call, so the
 * explanations start at one vertical line throughout. Widgets are owned through Qt's parent tree.
 * Texts are looked up once, so a view that already exists keeps the language it was built in.
 */
#include "windows/HelpView.h"

#include "platform/Localized.h"
#include "windows/HelpContent.h"
#include "windows/Logo.h"
#include "windows/SymbolIcons.h"
#include "windows/ViewStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* makeHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);

    auto* logo = new QLabel(header);
    logo->setFixedSize(54, 54);
    // Drawn before the view is on a screen, so for the sharpest screen there is.
    logo->setPixmap(Logo::pixmap(54, qApp->devicePixelRatio()));
    layout->addWidget(logo, 0, Qt::AlignVCenter);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(makeLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "Tavrin 帮助")),
                                ViewStyle::systemFont(21, QFont::DemiBold), header));
    QLabel* subtitle = makeLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "菜单栏键盘状态与输入法切换指南")),
                                 ViewStyle::systemFont(12.5), header);
    ViewStyle::setTextColor(*subtitle, ViewStyle::secondaryTextColor(header->palette()));
    titles->addWidget(subtitle);
    layout->addLayout(titles);
    layout->addStretch(1);
    return header;
}

// The term column fits the longest term of the guide in the language shown, so every section lines up.
int termColumnWidth(const QFont& font) {
    // Needs the same font as the term labels, or the measured widths would not match what is
    // drawn.
    const QFontMetrics metrics(font);
    // 92 is the least width, so short terms still get a proper column. Terms 70 and 110 wide give
    // 112, the longest plus 2 of slack; a longest term of 70 leaves it at 92.
    int width = 92;
    for (const HelpSection& section : helpSections()) {
        for (const HelpRow& row : section.rows)
            width = std::max(width, metrics.horizontalAdvance(localized(row.term)) + 2);
    }
    return width;
}

QWidget* makeSection(const HelpSection& section, const QFont& termFont, int termWidth, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    const QFont headingFont = ViewStyle::systemFont(14, QFont::DemiBold);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    auto* icon = new QLabel(widget);
    // The text colour is painted into the pixmap here, so the icon does not follow a later change
    // of the palette.
    icon->setPixmap(SymbolIcons::glyph(QString::fromLatin1(section.systemImage), 16,
                                       widget->palette().color(QPalette::WindowText),
                                       qApp->devicePixelRatio()));
    heading->addWidget(icon);
    heading->addWidget(makeLabel(localized(section.title), headingFont, widget));
    heading->addStretch(1);
    layout->addLayout(heading);

    auto* rows = new QVBoxLayout;
    // The indent clears the heading's icon of 16 and its gap of 6, so the rows begin slightly to
    // the right of where the title does.
    rows->setContentsMargins(26, 0, 0, 0);
    rows->setSpacing(11);
    const QColor secondary = ViewStyle::secondaryTextColor(widget->palette());
    for (const HelpRow& row : section.rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        QLabel* term = makeLabel(localized(row.term), termFont, widget);
        // Each row is a layout of its own, so only a fixed width lines up the descriptions from
        // row to row.
        term->setFixedWidth(termWidth);
        // Aligned to the top, so the term stays beside the first line of a description that wraps
        // over several.
        line->addWidget(term, 0, Qt::AlignTop);
        QLabel* description = makeLabel(localized(row.description), ViewStyle::systemFont(12), widget);
        description->setWordWrap(true);
        ViewStyle::setTextColor(*description, secondary);
        line->addWidget(description, 1, Qt::AlignTop);
        rows->addLayout(line);
    }
    layout->addLayout(rows);
    return widget;
}

QWidget* makeGuide(QWidget* parent) {
    auto* scrollArea = new QScrollArea(parent);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Makes the guide follow the viewport's width. The descriptions wrap to that width, which
    // matters because the horizontal scroll bar is switched off and anything wider would be cut.
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport, and the guide further down, stay unfilled so that the background behind them
    // shows through.
    scrollArea->viewport()->setAutoFillBackground(false);

    // Made without a parent because setWidget takes ownership. Its layout has to be in place
    // before that call, or the guide would not show.
    auto* guide = new QWidget;
    auto* layout = new QVBoxLayout(guide);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);
    const QFont termFont = ViewStyle::systemFont(12, QFont::Medium);
    const int termWidth = termColumnWidth(termFont);
    for (const HelpSection& section : helpSections())
        layout->addWidget(makeSection(section, termFont, termWidth, guide));
    // Takes up the spare height of a tall window, so the sections stay together at the top instead
    // of spreading out.
    layout->addStretch(1);
    scrollArea->setWidget(guide);
    guide->setAutoFillBackground(false); // setWidget turned it on
    return scrollArea;
}

} // namespace

HelpView::HelpView(QWidget* parent) : QWidget(parent) {
    // HelpWindowController gives the window the same minimum; change the two together.
    setMinimumSize(540, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader(this));
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    // A line with a plain shadow is drawn in the foreground colour, so this role is what sets the
    // divider's tint.
    divider->setForegroundRole(QPalette::Mid);
    layout->addWidget(divider);
    // The only item with a stretch factor: added height goes to the guide, while header and
    // divider keep theirs.
    layout->addWidget(makeGuide(this), 1);
}
