#pragma once

class QCoreApplication;
class QLocale;
class QString;

// The bundled table for `locale`: simplified or traditional Chinese for Chinese; Japanese, Korean,
// Vietnamese, Russian, Ukrainian and German for those languages; English for every other one (the
// texts' keys are Chinese, so English needs its table too).
QString translationFileFor(const QLocale& locale);

// Installs Tavrin's bundled translation for the user's locale. Returns false, changing nothing, when
// the table cannot be loaded (the texts are then shown as written).
bool installTranslations(QCoreApplication& application);
