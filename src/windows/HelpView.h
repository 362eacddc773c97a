#pragma once

#include <QWidget>

// The help window's content: a header with the logo, title and subtitle, then the guide of
// helpSections() in a scroll area. Static: it reads no settings.
class HelpView : public QWidget {
    Q_OBJECT
public:
    explicit HelpView(QWidget* parent = nullptr);
};
