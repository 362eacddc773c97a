#pragma once

#include "windows/WindowController.h"

// Owns the about window: fixed in size.
class AboutWindowController : public WindowController {
    Q_OBJECT
public:
    explicit AboutWindowController(Application& application, QObject* parent = nullptr);

protected:
    std::unique_ptr<PersistentWindow> makeWindow() override;
};
