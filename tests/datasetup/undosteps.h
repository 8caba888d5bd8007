#pragma once

#include "designer/engine/qrepdesigner.h"

// How many steps Undo can take back. Counted without undoing: an Undo rebuilds the
// report's datasets, so the objects a test holds would go.
inline int undoSteps(TQRepDesigner &designer)
{
    return designer.undoCount();
}
