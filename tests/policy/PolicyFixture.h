#pragma once

#include "fakes/FakeFolders.h"
#include "fakes/FakeLogger.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeMainQueue.h"
#include "fakes/FakeTextInputSources.h"
#include "fakes/FakeWorkspace.h"
#include "input_sources/InputMethodManager.h"
#include "platform/BackgroundWriter.h"
#include "policy/AppActivationHUD.h"
#include "policy/InputMethodPolicyEngine.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/SettingsManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <memory>

// The status bar's side of a switch, recorded: every change of the awaiting flag and every HUD asked for.
class RecordingActivationHUD : public AppActivationHUD {
public:
    void setAwaitingAppActivationHUD(bool isAwaiting) override { isAwaiting_ = isAwaiting; }
    void showAppActivationHUD(const QString& name) override {
        isAwaiting_ = false;
        shown.append(name);
    }
    bool isAwaiting() const { return isAwaiting_; }

    QStringList shown;

private:
    bool isAwaiting_ = false;
};

// A policy engine on fakes and virtual time, wired to the workspace and the input sources the way the
// application delegate wires it. Three input sources: ABC (current at first), German and French.
class PolicyFixture {
public:
    static inline const QString ownId = QStringLiteral("app.tavrin.Tavrin");

    PolicyFixture() {
        sources.sources = {FakeTextInputSources::layout("U.S.", "xkb:us"),
                           FakeTextInputSources::layout("German", "xkb:de"),
                           FakeTextInputSources::layout("French", "xkb:fr")};
        sources.currentIndex = 0;
    }

    // Builds the services; files written before this call are what they load.
    void start() {
        settingsManager = std::make_unique<SettingsManager>(folders, loginItem);
        settingsManager->setSettings(settings);
        tracker = std::make_unique<AppInputMethodTracker>(folders, trackerWriter);
        inputMethods = std::make_unique<InputMethodManager>(sources, queue);
        engine = std::make_unique<InputMethodPolicyEngine>(InputMethodPolicyEngine::Dependencies{
            *settingsManager, *tracker, *inputMethods, workspace, ownId, queue, logger, hud});
        QObject::connect(&workspace, &Workspace::applicationActivated, engine.get(),
                         &InputMethodPolicyEngine::handleApplicationActivated);
        QObject::connect(&workspace, &Workspace::applicationLaunched, engine.get(),
                         &InputMethodPolicyEngine::handleApplicationLaunched);
        QObject::connect(&workspace, &Workspace::applicationDeactivated, engine.get(),
                         &InputMethodPolicyEngine::handleApplicationDeactivated);
        QObject::connect(&sources, &TextInputSources::selectedSourceChanged, engine.get(),
                         &InputMethodPolicyEngine::handleInputSourceChanged);
    }

    QString trackerPath() const { return tracker->trackerURL(); }

    // The tracker file as "bundle: name [id]" lines, sorted; empty when there is no file.
    QStringList trackerFile() const {
        QFile file(trackerPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        QStringList lines;
        for (auto it = root.begin(); it != root.end(); ++it) {
            const QJsonObject entry = it.value().toObject();
            const QJsonValue id = entry.value(QStringLiteral("sourceID"));
            lines.append(it.key() + QStringLiteral(": ") + entry.value(QStringLiteral("name")).toString() +
                         QStringLiteral(" [") + (id.isString() ? id.toString() : QStringLiteral("no-id")) +
                         QStringLiteral("]"));
        }
        lines.sort();
        return lines;
    }

    // Log lines as "<level> <message>".
    QStringList log() const {
        QStringList lines;
        for (const auto& line : logger.lines) {
            const char* level = line.level == LogLevel::info    ? "info"
                                : line.level == LogLevel::debug ? "debug"
                                                                : "error";
            lines.append(QString::fromLatin1(level) + u' ' + line.message);
        }
        return lines;
    }

    QStringList selectedIds() const {
        QStringList ids;
        for (const InputSourceInfo& source : sources.selections)
            ids.append(source.sourceID.value_or(QStringLiteral("?")));
        return ids;
    }

    // Brings `bundleId` to the front and reports only its activation.
    void activate(const QString& bundleId) {
        workspace.frontmost = bundleId;
        workspace.activate(bundleId);
    }

    FakeMainQueue queue;
    FakeFolders folders;
    // Set before start() to save the tracker as Tavrin does, off the main thread; it must outlive the
    // fixture. None: each record is written before it returns.
    BackgroundWriter* trackerWriter = nullptr;
    FakeLoginItem loginItem;
    FakeTextInputSources sources{queue};
    FakeWorkspace workspace;
    FakeLogger logger;
    RecordingActivationHUD hud;
    AppSettings settings = [] {
        AppSettings both;
        both.showInputHUD = true;
        both.showInputHUDOnAppActivation = true;
        return both;
    }();

    std::unique_ptr<SettingsManager> settingsManager;
    std::unique_ptr<AppInputMethodTracker> tracker;
    std::unique_ptr<InputMethodManager> inputMethods;
    std::unique_ptr<InputMethodPolicyEngine> engine;
};
