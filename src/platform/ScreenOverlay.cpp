/*
 * Turns a set of edges into words in the fixed order top, bottom, left, right, however the flags
 * were combined: Left|Top gives "top+left".
 */
#include "platform/ScreenOverlay.h"

#include <QStringList>
#include <utility>

QString ScreenOverlay::edgeWords(Qt::Edges edges) {
    QStringList words;
    for (const auto& [edge, word] : {std::pair{Qt::TopEdge, "top"}, std::pair{Qt::BottomEdge, "bottom"},
                                     std::pair{Qt::LeftEdge, "left"}, std::pair{Qt::RightEdge, "right"}})
        if (edges & edge)
            words.append(QLatin1String(word));
    return words.isEmpty() ? QStringLiteral("none") : words.join(u'+');
}
