#pragma once

#include "reportwatcher.h"

// Keeps text elements with AutoSize or AutoStretch of the report being designed as large
// as they print (see DesignAutoSize), and a band as high as its stretching elements make
// it print: after a change of what they show (caption, field, expression, font,
// alignment, lines), of AutoSize or AutoStretch, or of the size a program gave them
// (sizing by hand switches AutoSize off first, so the user's size stays). Whoever reads a
// report calls resizeAll() once it is done.
class AutoSizeKeeping : public ReportWatcher
{
    Q_OBJECT

public:
    using ReportWatcher::ReportWatcher;

    void resizeAll();

protected:
    void changed(const ModelChanges &changes) override;
};
