/*
 * Stacks rows in a new parentless widget; adding a row reparents it, so the caller owns just the
 * returned widget.
 */
#include "settings_window/RowStack.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget* makeRowStack(const QList<QWidget*>& rows) {
    auto* stack = new QWidget;
    auto* layout = new QVBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    for (QWidget* row : rows)
        layout->addWidget(row);
    return stack;
}
