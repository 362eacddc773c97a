#pragma once

#include <QTranslator>

// Translates every text of the "Tavrin" context to «text», so a test sees which texts went through
// the localisation table and which were shown verbatim.
class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        if (QByteArrayView(context) != "Tavrin")
            return {};
        return QStringLiteral("«") + QString::fromUtf8(sourceText) + QStringLiteral("»");
    }
    static QString marked(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }
};
