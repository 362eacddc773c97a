/*
 * Keeps settings in a public map that a test can fill or inspect directly. The setters all go
 * through write(), which also counts and announces; filling the map by hand does neither.
 */
#pragma once

#include "platform/UserDefaults.h"

#include <QVariantMap>

// An in-memory store that reads like the real one: a value of the wrong kind reads as unwritten.
class FakeUserDefaults : public UserDefaults {
public:
    double doubleForKey(const QString& key) const override {
        bool ok = false;
        // A missing key gives an invalid QVariant, whose conversion fails.
        const double value = values.value(key).toDouble(&ok);
        return ok ? value : 0.0;
    }
    std::optional<QString> stringForKey(const QString& key) const override {
        const QVariant value = values.value(key);
        // Checks the stored type because toString() would turn a number into text.
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        return value.toString();
    }
    bool boolForKey(const QString& key) const override { return values.value(key).toBool(); }
    bool containsKey(const QString& key) const override { return values.contains(key); }
    void setDouble(const QString& key, double value) override { write(key, value); }
    void setString(const QString& key, const QString& value) override { write(key, value); }
    void setBool(const QString& key, bool value) override { write(key, value); }

    QVariantMap values;
    int writeCount = 0;

private:
    void write(const QString& key, const QVariant& value) {
        // Stored before the signal, so a listener reads the new value.
        values.insert(key, value);
        ++writeCount;
        Q_EMIT valueChanged(key);
    }
};
