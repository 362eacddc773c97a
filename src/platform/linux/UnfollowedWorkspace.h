#pragma once

#include "platform/Workspace.h"

// The workspace of a session where Tavrin cannot see which application is in front: no events, no
// frontmost application, so no per-application memory, while everything else works.
class UnfollowedWorkspace : public Workspace {
    Q_OBJECT
public:
    using Workspace::Workspace;
    std::optional<QString> frontmostApplication() const override { return std::nullopt; }
};
