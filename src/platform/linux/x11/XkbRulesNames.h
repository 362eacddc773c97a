#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The keymap's description that setxkbmap and the X server leave in the root window's
// `_XKB_RULES_NAMES` property: rules, model, layouts, variants, options, each NUL-terminated; layouts
// and variants are comma-separated lists indexed by keyboard group.
class XkbRulesNames {
public:
    static XkbRulesNames fromProperty(const QByteArray& value);

    // "xkb:<layout>" or "xkb:<layout>(<variant>)" for the group; none when the rules name no layout
    // for it.
    std::optional<QString> sourceIdForGroup(int group) const;

    QStringList layouts;
    QStringList variants;
};
