#pragma once

#include <QList>
#include <QString>

// Text compares under Unicode canonical equivalence: "é" written precomposed or as e + accent is one
// string to the user, so it is one string here.
namespace CanonicalText {

inline QString normalized(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

inline bool equal(const QString& a, const QString& b) {
    return a == b || normalized(a) == normalized(b);
}

// Plain string order by Unicode scalar values, without locale or case folding. UTF-16 code-unit order
// would put characters beyond the Basic Multilingual Plane before U+E000…U+FFFF.
inline bool lessByCodePoints(const QString& a, const QString& b) {
    return normalized(a).toUcs4() < normalized(b).toUcs4();
}

} // namespace CanonicalText
