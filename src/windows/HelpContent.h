#pragma once

#include <QList>

// One term of the help guide with its explanation; both are localization keys.
struct HelpRow {
    const char* term;
    const char* description;
};

// One titled part of the help guide.
struct HelpSection {
    const char* title; // localization key
    const char* systemImage;
    QList<HelpRow> rows;
};

// The guide shown in the help window, in reading order.
const QList<HelpSection>& helpSections();
