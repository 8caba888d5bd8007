#pragma once

#include "designer/engine/qrepdesigner.h"

// How many steps Undo takes back: each is taken back to count it.
inline int undoSteps(TQRepDesigner &designer)
{
    int steps = 0;
    while (designer.canUndo() && steps < 100) {
        designer.Undo();
        ++steps;
    }
    return steps;
}
