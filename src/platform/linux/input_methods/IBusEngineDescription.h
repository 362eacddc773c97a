#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The fields Tavrin needs from an IBusEngineDesc, the GVariant-serialised struct IBus sends wrapped in one
// or more variants: ("IBusEngineDesc", attachments a{sv}, name, long name, description, language,
// license, author, icon, layout, ...). Later IBus versions append fields; those are not read.
struct IBusEngineDescription {
    QString name;     // e.g. "libpinyin", "xkb:us::eng"
    QString longName; // e.g. "Intelligent Pinyin", "English (US)"

    // None when `value` is not such a struct (a malformed reply is no reading).
    static std::optional<IBusEngineDescription> fromVariant(const QVariant& value);
    // The descriptions in an "av" array of them; none when the array itself is malformed, and the
    // malformed elements left out.
    static std::optional<QList<IBusEngineDescription>> listFromVariant(const QVariant& value);
};
