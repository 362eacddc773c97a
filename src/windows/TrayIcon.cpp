#include "windows/TrayIcon.h"

#include "shell/MenuModel.h"
#include "windows/MenuRendering.h"
#include "windows/SymbolIcons.h"

namespace {
// The bundled glyph stands on an unknown panel colour; the logo's teal reads on light and dark panels.
const QColor fallbackGlyphColor(0x16, 0x9c, 0xb8);
} // namespace

TrayIcon::TrayIcon(std::function<MenuModel*()> menuModel, QObject* parent)
    : QObject(parent), menuModel_(std::move(menuModel)) {
    trayIcon_.setIcon(SymbolIcons::icon(QStringLiteral("keyboard.fill"), fallbackGlyphColor));
    trayIcon_.setToolTip(QStringLiteral("Tavrin"));
    trayIcon_.setContextMenu(&menu_);
    connect(&menu_, &QMenu::aboutToShow, this, &TrayIcon::rebuildMenu);
    // Some trays deliver a left click as activation without opening the context menu.
    connect(&trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            menu_.popup(QCursor::pos());
    });
}

void TrayIcon::show() {
    trayIcon_.show();
}

void TrayIcon::rebuildMenu() {
    if (MenuModel* model = menuModel_ ? menuModel_() : nullptr)
        renderMenu(*model, menu_);
    else
        menu_.clear();
}
