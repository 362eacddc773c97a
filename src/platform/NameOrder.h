#pragma once

#include <QCollator>
#include <QString>

// Names in the order a file manager shows them: by the user's language, ignoring case, with runs of
// digits compared by value ("Item 9" before "Item 10").
class NameOrder {
public:
    NameOrder();

    // Whether `a` comes before `b`.
    bool operator()(const QString& a, const QString& b) const { return collator_.compare(a, b) < 0; }

private:
    QCollator collator_;
};
