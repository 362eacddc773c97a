#pragma once

class QString;
class QWidget;
struct SettingsPaneContext;

// A fresh pane for the section `id`; an unknown id gives the General pane.
QWidget* makePane(const QString& id, const SettingsPaneContext& context);
