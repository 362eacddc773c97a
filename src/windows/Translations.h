#pragma once

class QCoreApplication;

// Installs Tavrin's bundled translation for the user's locale. Returns false, changing nothing, when
// there is none for that locale (the texts are then shown as written).
bool installTranslations(QCoreApplication& application);
