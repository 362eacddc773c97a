#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The layouts xkeyboard-config describes (libxkbregistry, from the same rules files a compositor
// compiles its keymap from), for compositors that tell a layout only by its long name ("English (US,
// intl., with dead keys)") or only by its short one ("us", "intl"). Read once, on the first question.
class XkbLayoutRegistry {
public:
    struct Layout {
        QString layout;  // "us"
        QString variant; // "intl"; empty for the layout itself
        bool operator==(const Layout&) const = default;
    };

    static const XkbLayoutRegistry& shared();

    // The layout whose description `longName` is; none for a name the rules do not know (a keymap of
    // a program's own).
    std::optional<Layout> layoutNamed(const QString& longName) const;
    // The description of `layout`, or empty where the rules do not know it.
    QString longName(const Layout& layout) const;

private:
    XkbLayoutRegistry();

    QHash<QString, Layout> byLongName_;
    QHash<QString, QString> longNames_; // by "layout(variant)"
};
