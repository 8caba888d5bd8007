#pragma once

#include "commandbindings.h"

// The menu entries (QActions) of a host window that the designer drives.
class TQRMenuItems : public CommandBindings
{
    Q_OBJECT

public:
    explicit TQRMenuItems(QObject *parent = nullptr);

protected:
    bool accepts(const QObject *control) const override;
};
