#pragma once

#include "reportwatcher.h"

// Keeps the bands of the report being designed where they print (see BandStack): after
// every change that can move a band (a band added or removed, a band's height, type or
// links, the page, the zoom) the bands are placed again. Whoever reads a report calls
// restack() once it is done.
class BandStacking : public ReportWatcher
{
    Q_OBJECT

public:
    using ReportWatcher::ReportWatcher;

    void restack();

protected:
    void changed(const ModelChanges &changes) override;
};
