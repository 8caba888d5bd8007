#pragma once

#include "propertydialog.h"

#include <QList>
#include <QPointer>

class TQRModelObject;

// The frame of every selected element and band at once: lines, width and colour (the
// style is left alone). One selected element starts the dialog from its frame; several
// start from no lines, width 1, black.
class FrameDialog : public PropertyDialog
{
    Q_OBJECT

public:
    FrameDialog(QWidget *parent, TQRepDesigner &designer);

    // False when every selected element is protected against editing.
    bool hasTargets() const { return !m_targets.isEmpty(); }

private:
    QList<QPointer<TQRModelObject>> m_targets;
};
