#pragma once

#include "qrepdesigner.h"

// Holds a change group open for as long as it lives (a dialog's lifetime): everything
// the user changes meanwhile is one undo step.
class OneUndoStep
{
public:
    explicit OneUndoStep(TQRepDesigner &designer) : m_designer(designer) { m_designer.BeginChangeGroup(); }
    ~OneUndoStep() { m_designer.EndChangeGroup(); }
    OneUndoStep(const OneUndoStep &) = delete;
    OneUndoStep &operator=(const OneUndoStep &) = delete;

private:
    TQRepDesigner &m_designer;
};
