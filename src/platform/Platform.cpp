/*
 * Keeps one process-wide copy of the service pointers; each install() overwrites it, and current()
 * aborts until the first has happened.
 */
#include "platform/Platform.h"

#include <QtGlobal>

namespace {
Platform installed;
bool isInstalled = false;
} // namespace

void Platform::install(const Platform& platform) {
    installed = platform;
    isInstalled = true;
}

const Platform& Platform::current() {
    if (!isInstalled)
        qFatal("Platform::current() used before Platform::install()");
    return installed;
}
