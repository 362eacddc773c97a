#pragma once

#include <QColor>
#include <QWidget>

// A pane's section: a header of an icon tile and a title, then the section's content.
class SettingsSection : public QWidget {
    Q_OBJECT
public:
    // `title` is a localization key.
    SettingsSection(const QString& icon, const QColor& iconColor, const char* title, QWidget* content,
                    QWidget* parent = nullptr);
};
