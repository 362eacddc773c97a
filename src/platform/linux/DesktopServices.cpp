/*
 * Keeps what a derived desktop hands over as plain pointers, without owning it, and wires the
 * workspace to the input sources.
 */
#include "platform/linux/DesktopServices.h"

#include "platform/CapsLockState.h"
#include "platform/TextInputSources.h"
#include "platform/Workspace.h"

DesktopServices::~DesktopServices() = default;

void DesktopServices::serve(TextInputSources& inputSources, Workspace& workspace) {
    inputSources_ = &inputSources;
    workspace_ = &workspace;
    // Qt drops this connection when either object is destroyed, so the derived class needs no
    // disconnect.
    QObject::connect(&workspace, &Workspace::applicationActivated, &inputSources,
                     &TextInputSources::expectSwitch);
}

void DesktopServices::serve(CapsLockState& capsLockState) {
    capsLockState_ = &capsLockState;
}

void DesktopServices::setActiveScreen(std::function<QScreen*()> activeScreen) {
    activeScreen_ = std::move(activeScreen);
}

void DesktopServices::fellBackToKeyboardLeds(const QString& reason) {
    capsLockFallbackReason_ = reason;
}
