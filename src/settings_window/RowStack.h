#pragma once

#include <QList>

class QWidget;

// The rows of a card, stacked with 18 between them.
QWidget* makeRowStack(const QList<QWidget*>& rows);
