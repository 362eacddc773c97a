#pragma once

#include <QIcon>
#include <QWidget>

// An application's icon for a rule row: 38 × 38 with rounded corners and a soft shadow.
class AppIconView : public QWidget {
    Q_OBJECT
public:
    // `iconName` as the application's description gives it (see iconNamed).
    explicit AppIconView(const QString& iconName, QWidget* parent = nullptr);

    // The icon from the theme or from a file; a generic application icon when there is none.
    static QIcon iconNamed(const QString& iconName);

    const QIcon& icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};
