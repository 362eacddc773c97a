#pragma once

class QString;
class QWidget;

// The pane shown in the detail area for a section id; an unknown id gives the General pane.
QWidget* makePane(const QString& id);
