#pragma once

#include <QWidget>

class QVBoxLayout;

// The card behind the rule list: as wide as the pane, as tall as its content, without padding.
class AppRulesCard : public QWidget {
    Q_OBJECT
public:
    explicit AppRulesCard(QWidget* parent = nullptr);

    // Where the pane puts the rows or the empty state.
    QVBoxLayout& contentLayout() { return *layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* layout_;
};
