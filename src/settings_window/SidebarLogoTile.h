#pragma once

#include <QWidget>

// The sidebar's white 66 × 66 tile with the logo on it, casting a soft shadow.
class SidebarLogoTile : public QWidget {
    Q_OBJECT
public:
    explicit SidebarLogoTile(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
