#pragma once

class Application;
class CapsLockState;
class Folders;
class Logger;
class LoginItem;
class MainQueue;
class TextInputSources;
class UserDefaults;
class Workspace;

// The running program's platform services, installed once by the composition root before any
// `shared()` accessor is used. Tests never install it: they build instances with fakes.
struct Platform {
    MainQueue* mainQueue = nullptr;
    Folders* folders = nullptr;
    LoginItem* loginItem = nullptr;
    UserDefaults* userDefaults = nullptr;
    Logger* inputSourceLogger = nullptr;
    TextInputSources* textInputSources = nullptr;
    Workspace* workspace = nullptr;
    CapsLockState* capsLockState = nullptr;
    Application* application = nullptr;

    static void install(const Platform& platform);
    static const Platform& current(); // aborts with a clear message when nothing was installed
};
