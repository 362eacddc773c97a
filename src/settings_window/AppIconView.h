#pragma once

#include <QIcon>
#include <QWidget>

// An application's icon for a rule row: 38 × 38 with rounded corners and a soft shadow. The icon comes
// from the desktop entry at `appPath`; a missing entry gives the generic application icon.
class AppIconView : public QWidget {
    Q_OBJECT
public:
    explicit AppIconView(const QString& appPath, QWidget* parent = nullptr);

    const QIcon& icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};
