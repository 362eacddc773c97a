/*
 * Lets the user pick one application out of a given list. The dialog keeps its own copy of that
 * list, and each row stores its index into the copy, so filtering only hides rows and never has to
 * renumber them. The choice is the list's current item, provided it is visible; the add button and
 * the returned result both apply that test. Callers go through choose, which runs the dialog and
 * copies the result out before the dialog is destroyed.
 */
#include "settings_window/ApplicationChooserDialog.h"

#include "platform/Localized.h"
#include "settings_window/AppIconView.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ApplicationChooserDialog::ApplicationChooserDialog(const QList<InstalledApplication>& applications,
                                                   QWidget* parent)
    : QDialog(parent), applications_(applications), searchField_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
    setWindowTitle(localized(QT_TRANSLATE_NOOP("Tavrin", "选择应用")));
    resize(420, 520);

    searchField_->setPlaceholderText(localized(QT_TRANSLATE_NOOP("Tavrin", "搜索")));
    searchField_->setClearButtonEnabled(true);
    list_->setIconSize(QSize(32, 32));
    list_->setUniformItemSizes(true);
    for (int i = 0; i < applications_.size(); ++i) {
        const InstalledApplication& application = applications_.at(i);
        auto* item =
            new QListWidgetItem(AppIconView::iconNamed(application.iconName), application.name, list_);
        item->setData(Qt::UserRole, i);
        item->setToolTip(application.path);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* add =
        buttons->addButton(localized(QT_TRANSLATE_NOOP("Tavrin", "添加")), QDialogButtonBox::AcceptRole);
    buttons->addButton(localized(QT_TRANSLATE_NOOP("Tavrin", "取消")), QDialogButtonBox::RejectRole);
    add->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchField_);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);

    connect(searchField_, &QLineEdit::textChanged, this, &ApplicationChooserDialog::filter);
    // A search without a match makes the current item null, which arrives here as a null pointer
    // and disables the button.
    connect(list_, &QListWidget::currentItemChanged, this,
            [add](QListWidgetItem* current) { add->setEnabled(current && !current->isHidden()); });
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    searchField_->setFocus();
}

std::optional<InstalledApplication>
ApplicationChooserDialog::choose(const QList<InstalledApplication>& applications, QWidget* parent) {
    ApplicationChooserDialog dialog(applications, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenApplication();
}

std::optional<InstalledApplication> ApplicationChooserDialog::chosenApplication() const {
    const QListWidgetItem* item = list_->currentItem();
    if (!item || item->isHidden())
        return std::nullopt;
    return applications_.at(item->data(Qt::UserRole).toInt());
}

// An empty or blank search matches every row, since any string contains the empty one, so clearing
// the field shows the full list again and makes its first row current.
void ApplicationChooserDialog::filter(const QString& text) {
    const QString needle = text.trimmed();
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        const InstalledApplication& application = applications_.at(item->data(Qt::UserRole).toInt());
        const bool matches = application.name.contains(needle, Qt::CaseInsensitive) ||
                             application.id.contains(needle, Qt::CaseInsensitive);
        // Visibility is settled for all rows before the current item moves, so the
        // currentItemChanged handler tests isHidden against the new state.
        item->setHidden(!matches);
        if (matches && !firstShown)
            firstShown = item;
    }
    // Return picks the best match without a trip to the list.
    list_->setCurrentItem(firstShown);
}
