#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>

// A menu as lines of text: "title [shortcut] (disabled) >" for each item, with the parts that apply
// ("---" for a separator, ">" for a submenu).
inline QStringList describe(const QMenu& menu) {
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines.append(QStringLiteral("---"));
            continue;
        }
        QString line = action->text();
        if (!action->shortcut().isEmpty())
            line += QStringLiteral(" [") + action->shortcut().toString(QKeySequence::PortableText) +
                    QStringLiteral("]");
        if (!action->isEnabled())
            line += QStringLiteral(" (disabled)");
        if (action->menu())
            line += QStringLiteral(" >");
        lines.append(line);
    }
    return lines;
}
