#pragma once

#include "platform/InstalledApplicationCatalog.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;

// The app chooser: a searchable list of the installed applications with their icons and names.
class ApplicationChooserDialog : public QDialog {
    Q_OBJECT
public:
    ApplicationChooserDialog(const QList<InstalledApplication>& applications, QWidget* parent = nullptr);

    // Runs the dialog modally; none when it was cancelled or nothing was chosen.
    static std::optional<InstalledApplication> choose(const QList<InstalledApplication>& applications,
                                                      QWidget* parent);

    QLineEdit& searchField() { return *searchField_; }
    QListWidget& list() { return *list_; }
    std::optional<InstalledApplication> chosenApplication() const;

private:
    void filter(const QString& text);

    QList<InstalledApplication> applications_;
    QLineEdit* searchField_;
    QListWidget* list_;
};
