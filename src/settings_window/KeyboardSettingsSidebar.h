#pragma once

#include <QList>
#include <QWidget>

class KeyboardSidebarRow;

// The settings window's dark sidebar: the logo header and one row per section.
class KeyboardSettingsSidebar : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardSettingsSidebar(QWidget* parent = nullptr);

    // Highlights the row whose id is `id`; none when no row has it.
    void setSelection(const QString& id);
    const QList<KeyboardSidebarRow*>& rows() const { return rows_; }

Q_SIGNALS:
    void selectionRequested(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<KeyboardSidebarRow*> rows_;
};
