#pragma once

#include "commandbindings.h"

// The tool buttons of a host window that the designer drives. A reference holds a
// QAbstractButton or a QAction (a tool bar's button). The three font buttons toggle on
// their own: when the engine attaches, they become checkable and leave any exclusive
// group, and their command receives the button's new state.
class TQRSpeedButtons : public CommandBindings
{
    Q_OBJECT

public:
    explicit TQRSpeedButtons(QObject *parent = nullptr);

protected:
    bool accepts(const QObject *control) const override;
    void prepareControl(DesignerCommand command, QObject *control) override;
};
