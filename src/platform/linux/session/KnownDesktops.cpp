/*
 * Builds the ordered list of desktops on the first call and returns that same list afterwards.
 */
#include "platform/linux/session/KnownDesktops.h"

#include "platform/linux/gnome/GnomeServices.h"
#include "platform/linux/hyprland/HyprlandServices.h"
#include "platform/linux/kde/KdeServices.h"
#include "platform/linux/labwc/LabwcServices.h"
#include "platform/linux/niri/NiriServices.h"
#include "platform/linux/sway/SwayServices.h"
#include "platform/linux/wlroots/WlrootsServices.h"
#include "platform/linux/x11/X11Services.h"

const QList<const DesktopKind*>& knownDesktops() {
    // Only addresses are stored, so each kind() must return an object that outlives the list. X11
    // comes first and is therefore the last resort of the detection.
    static const QList<const DesktopKind*> desktops{
        &X11Services::kind(),  &KdeServices::kind(),   &SwayServices::kind(),    &HyprlandServices::kind(),
        &NiriServices::kind(), &LabwcServices::kind(), &WlrootsServices::kind(), &GnomeServices::kind()};
    return desktops;
}
