#pragma once

#include "fakes/StdoutCapture.h"

#include <QByteArray>
#include <utility>

// What `work` printed on standard output. Capturing ends before the test compares anything, so a
// failing comparison still reaches the test log.
template <typename Work> QByteArray printedBy(Work&& work) {
    StdoutCapture capture;
    std::forward<Work>(work)();
    return capture.text();
}
