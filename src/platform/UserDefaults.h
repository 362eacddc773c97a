#pragma once

#include <QObject>
#include <QString>
#include <optional>

// A small key-value store for preferences. Unwritten or unreadable doubles read 0, strings read nothing.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual double doubleForKey(const QString& key) const = 0;
    virtual std::optional<QString> stringForKey(const QString& key) const = 0;
    virtual bool boolForKey(const QString& key) const = 0;
    virtual bool containsKey(const QString& key) const = 0;
    virtual void setDouble(const QString& key, double value) = 0;
    virtual void setString(const QString& key, const QString& value) = 0;
    virtual void setBool(const QString& key, bool value) = 0;

Q_SIGNALS:
    // Emitted after a write through this object.
    void valueChanged(const QString& key);
};
