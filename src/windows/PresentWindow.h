#pragma once

class Application;
class QWidget;

// Brings `window` to the front and gives it the focus, also while another application is active:
// restores it when minimised, activates Tavrin, then shows and raises it.
void presentWindow(QWidget& window, Application& application);
