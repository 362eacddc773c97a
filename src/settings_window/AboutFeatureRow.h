#pragma once

#include <QWidget>

// One feature in the About pane: a short title and a detail that wraps onto as many lines as it needs.
class AboutFeatureRow : public QWidget {
    Q_OBJECT
public:
    // Both are localization keys.
    AboutFeatureRow(const char* title, const char* detail, QWidget* parent = nullptr);
};
