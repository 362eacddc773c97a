/*
 * Reads libxkbregistry's default ruleset once into two hashes, one from description to layout and
 * one from short name to description, and answers both lookups from them. If the context cannot be
 * made or the rules cannot be parsed, both stay empty and every lookup finds nothing.
 */
#include "platform/linux/compositor/XkbLayoutRegistry.h"

#include <memory>
#include <xkbcommon/xkbregistry.h>

namespace {
// Filling and looking up must build the key alike: "us" alone stays "us", with "intl" it is
// "us(intl)".
QString key(const XkbLayoutRegistry::Layout& layout) {
    return layout.variant.isEmpty() ? layout.layout
                                    : QStringLiteral("%1(%2)").arg(layout.layout, layout.variant);
}
} // namespace

const XkbLayoutRegistry& XkbLayoutRegistry::shared() {
    static const XkbLayoutRegistry registry;
    return registry;
}

XkbLayoutRegistry::XkbLayoutRegistry() {
    // Exotic layouts too: a keymap may use one, and a standard layout wins a description both share.
    const std::unique_ptr<rxkb_context, decltype(&rxkb_context_unref)> context(
        rxkb_context_new(RXKB_CONTEXT_LOAD_EXOTIC_RULES), &rxkb_context_unref);
    if (!context || !rxkb_context_parse_default_ruleset(context.get()))
        return;
    QHash<QString, bool> isStandard;
    for (rxkb_layout* entry = rxkb_layout_first(context.get()); entry; entry = rxkb_layout_next(entry)) {
        const char* description = rxkb_layout_get_description(entry);
        if (!description)
            continue;
        // The library gives a null variant for a plain layout; it becomes an empty string, so
        // key() leaves out the parentheses.
        const Layout layout{QString::fromUtf8(rxkb_layout_get_name(entry)),
                            QString::fromUtf8(rxkb_layout_get_variant(entry))};
        const QString name = QString::fromUtf8(description);
        const bool standard = rxkb_layout_get_popularity(entry) == RXKB_POPULARITY_STANDARD;
        longNames_.insert(key(layout), name);
        const auto known = isStandard.constFind(name);
        // The first layout with a description keeps it, unless it is exotic and a standard one
        // follows; an exotic one never replaces another.
        if (known == isStandard.cend() || (standard && !*known)) {
            byLongName_.insert(name, layout);
            isStandard.insert(name, standard);
        }
    }
}

std::optional<XkbLayoutRegistry::Layout> XkbLayoutRegistry::layoutNamed(const QString& longName) const {
    const auto found = byLongName_.constFind(longName);
    if (found == byLongName_.cend())
        return std::nullopt;
    return *found;
}

QString XkbLayoutRegistry::longName(const Layout& layout) const {
    // An unknown layout gives an empty string, on which CompositorKeyboardLayouts::layoutOf()
    // falls back to the short name.
    return longNames_.value(key(layout));
}
