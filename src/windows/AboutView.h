#pragma once

#include <QString>
#include <QWidget>

// The about window's content: logo, name, version and copyright, centred in whatever room it gets.
class AboutView : public QWidget {
    Q_OBJECT
public:
    explicit AboutView(QWidget* parent = nullptr);

    // The version the program was built as; "1.0" when the build gave none.
    static QString versionString();
};
