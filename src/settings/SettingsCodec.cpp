/*
 * Converts AppSettings to a JSON object and back, with one set of key names for both directions.
 * Decoding starts from a default AppSettings and overwrites just the fields the file holds, so
 * top-level keys may be absent, whereas a rule must bring all five of its strings. A single wrong
 * type rejects the whole file with a message naming the place, and no partly read settings are
 * returned. Unknown keys are ignored, and encoding does not write them back.
 */
#include "settings/SettingsCodec.h"

#include "settings/JsonObjectText.h"

#include <QJsonArray>

namespace {
namespace Key {
// These texts are the file format. Renaming a top-level one makes the value in existing files go
// unread and fall back to its default; renaming one used by a rule makes existing rules fail.
const QString launchAtLogin = QStringLiteral("launchAtLogin");
const QString showSettingsOnLaunch = QStringLiteral("showSettingsOnLaunch");
const QString showDockIcon = QStringLiteral("showDockIcon");
const QString showInputHUD = QStringLiteral("showInputHUD");
const QString showInputHUDOnAppActivation = QStringLiteral("showInputHUDOnAppActivation");
const QString startupInputMethod = QStringLiteral("startupInputMethod");
// Serves both the top-level object and each rule.
const QString activationInputMethod = QStringLiteral("activationInputMethod");
const QString appInputMethodRules = QStringLiteral("appInputMethodRules");
const QString bundleId = QStringLiteral("bundleId");
const QString appName = QStringLiteral("appName");
const QString appPath = QStringLiteral("appPath");
const QString launchInputMethod = QStringLiteral("launchInputMethod");
} // namespace Key

// Reads the fields of one object into their targets; the first problem is kept and ends the reading.
class FieldReader {
public:
    // Only a reference to the object is kept, so it must outlive the reader; a temporary would not
    // do.
    FieldReader(const QJsonObject& object, QString where) : object_(object), where_(std::move(where)) {}

    // An absent or null key leaves the target as it is, which is how defaults survive. There is no
    // conversion: 1 or "true" is rejected.
    void optionalBool(const QString& key, bool& target) {
        const QJsonValue value = object_.value(key);
        if (isAbsent(value))
            return;
        if (!value.isBool())
            return fail(key, QStringLiteral("is not a boolean"));
        target = value.toBool();
    }
    void optionalString(const QString& key, QString& target) {
        const QJsonValue value = object_.value(key);
        if (isAbsent(value))
            return;
        if (!value.isString())
            return fail(key, QStringLiteral("is not a string"));
        target = value.toString();
    }
    void requiredString(const QString& key, QString& target) {
        const QJsonValue value = object_.value(key);
        // A null is not undefined, so it passes this test and is reported as not a string by the
        // next one. An empty string is accepted.
        if (value.isUndefined())
            return fail(key, QStringLiteral("is missing"));
        if (!value.isString())
            return fail(key, QStringLiteral("is not a string"));
        target = value.toString();
    }

    // The text doubles as the flag: a message from fail() contains at least the quoted key and is
    // never empty.
    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    // Keeps the first problem, for example: rule 2: "appName" is missing. Later reads still run
    // and may set their targets, so callers must ask failed() before using any of them.
    void fail(const QString& key, const QString& problem) {
        if (!failed())
            error_ = where_ + QLatin1Char('"') + key + QStringLiteral("\" ") + problem;
    }
    static bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

    const QJsonObject& object_;
    const QString where_;
    QString error_;
};

Decoded<AppInputMethodRule> decodeRule(const QJsonValue& value, qsizetype index) {
    // Messages count from 1: index 0 is reported as rule 1.
    const QString where = QStringLiteral("rule %1: ").arg(index + 1);
    if (!value.isObject())
        return Decoded<AppInputMethodRule>::failure(where + QStringLiteral("not an object"));
    AppInputMethodRule rule;
    const QJsonObject object = value.toObject();
    // `object` is a named local because the reader refers to it during the reads below.
    FieldReader reader(object, where);
    reader.requiredString(Key::bundleId, rule.bundleId);
    reader.requiredString(Key::appName, rule.appName);
    reader.requiredString(Key::appPath, rule.appPath);
    reader.requiredString(Key::launchInputMethod, rule.launchInputMethod);
    reader.requiredString(Key::activationInputMethod, rule.activationInputMethod);
    if (reader.failed())
        return Decoded<AppInputMethodRule>::failure(reader.error());
    return {rule, {}};
}

// Writes all five keys even when a string is empty, since decodeRule rejects a rule that lacks
// one.
QJsonObject encodeRule(const AppInputMethodRule& rule) {
    return QJsonObject{{Key::bundleId, rule.bundleId},
                       {Key::appName, rule.appName},
                       {Key::appPath, rule.appPath},
                       {Key::launchInputMethod, rule.launchInputMethod},
                       {Key::activationInputMethod, rule.activationInputMethod}};
}
} // namespace

namespace SettingsCodec {
QByteArray encode(const AppSettings& settings) {
    // An array keeps the order of the rules. Two rules with the same bundle id are both written,
    // and decoding does not merge them either.
    QJsonArray rules;
    for (const AppInputMethodRule& rule : settings.appInputMethodRules)
        rules.append(encodeRule(rule));
    // Every field is written, including those equal to their default, so a saved file no longer
    // depends on the defaults in AppSettings.
    return JsonObjectText::write(
        QJsonObject{{Key::launchAtLogin, settings.launchAtLogin},
                    {Key::showSettingsOnLaunch, settings.showSettingsOnLaunch},
                    {Key::showDockIcon, settings.showDockIcon},
                    {Key::showInputHUD, settings.showInputHUD},
                    {Key::showInputHUDOnAppActivation, settings.showInputHUDOnAppActivation},
                    {Key::startupInputMethod, settings.startupInputMethod},
                    {Key::activationInputMethod, settings.activationInputMethod},
                    {Key::appInputMethodRules, rules}});
}

Decoded<AppSettings> decode(const QByteArray& bytes) {
    const Decoded<QJsonObject> object = JsonObjectText::read(bytes);
    if (!object.value)
        return Decoded<AppSettings>::failure(object.error);

    AppSettings settings;
    // With no prefix, a top-level problem starts at the key itself: "showDockIcon" is not a
    // boolean.
    FieldReader reader(*object.value, QString());
    reader.optionalBool(Key::launchAtLogin, settings.launchAtLogin);
    reader.optionalBool(Key::showSettingsOnLaunch, settings.showSettingsOnLaunch);
    reader.optionalBool(Key::showDockIcon, settings.showDockIcon);
    reader.optionalBool(Key::showInputHUD, settings.showInputHUD);
    reader.optionalBool(Key::showInputHUDOnAppActivation, settings.showInputHUDOnAppActivation);
    reader.optionalString(Key::startupInputMethod, settings.startupInputMethod);
    reader.optionalString(Key::activationInputMethod, settings.activationInputMethod);
    // Asked before the rules are looked at, so a bad top-level value is the one reported when both
    // are wrong.
    if (reader.failed())
        return Decoded<AppSettings>::failure(reader.error());

    const QJsonValue rules = object.value->value(Key::appInputMethodRules);
    // No rules is a valid file and gives an empty list.
    if (rules.isUndefined() || rules.isNull())
        return {settings, {}};
    if (!rules.isArray())
        return Decoded<AppSettings>::failure(QLatin1Char('"') + Key::appInputMethodRules +
                                             QStringLiteral("\" is not an array"));
    const QJsonArray array = rules.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const Decoded<AppInputMethodRule> rule = decodeRule(array.at(i), i);
        // One bad rule fails the whole decoding, and the rules already appended are dropped with
        // the local settings.
        if (!rule.value)
            return Decoded<AppSettings>::failure(rule.error);
        settings.appInputMethodRules.append(*rule.value);
    }
    return {settings, {}};
}
} // namespace SettingsCodec
