#pragma once

#include <QList>

struct DesktopKind;

// Every desktop Tavrin knows. A new desktop is one more entry here. When a session shows more than one
// of them, the earlier one is chosen; the order is also the one TAVRIN_SESSION's words are listed in.
const QList<const DesktopKind*>& knownDesktops();
