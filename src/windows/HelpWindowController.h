#pragma once

#include "windows/WindowController.h"

// Owns the help window, a reading window: only the close button, resizable from 540 × 520.
class HelpWindowController : public WindowController {
    Q_OBJECT
public:
    explicit HelpWindowController(Application& application, QObject* parent = nullptr);

protected:
    std::unique_ptr<PersistentWindow> makeWindow() override;
};
