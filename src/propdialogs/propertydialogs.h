#pragma once

#include <memory>

class Component;
class PropertyDialog;
class QWidget;
class TQRepDesigner;

// The property dialogs of the designer, opened through the designer engine so that a
// confirmed dialog records the undo snapshot and marks the report modified before it
// writes anything. Each returns true when the user confirmed and the report changed.

// The dialog that fits the subject's class (the report gets the report options). False
// without a dialog for the class, for a subject whose BlockEdit is set, or on Cancel.
bool editElementProperties(QWidget *parent, TQRepDesigner &designer, Component *subject);
bool editReportOptions(QWidget *parent, TQRepDesigner &designer);
// The frame of every selected element and band at once; `subject` is ignored (the
// designer's selection decides). False without a selection.
bool editFrame(QWidget *parent, TQRepDesigner &designer, Component *subject = nullptr);

// The dialog the dispatch picks for the subject, built but not shown; null when its
// class has none (or, for a data-bound rich text, while it has no dataset).
std::unique_ptr<PropertyDialog> createPropertyDialog(QWidget *parent, TQRepDesigner &designer, Component *subject);

// Shows a built dialog; on OK records the undo snapshot, marks the report modified and
// writes the dialog back.
bool runPropertyDialog(PropertyDialog &dialog);
