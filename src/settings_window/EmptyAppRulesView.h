#pragma once

#include <QWidget>

// What the rule list shows while there are no rules: how to add the first one.
class EmptyAppRulesView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyAppRulesView(QWidget* parent = nullptr);
};
