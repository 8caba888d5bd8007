#pragma once

#include "drawitem.h"

#include <QList>
#include <QSizeF>

// One printed page: its paper size in points (orientation already applied) and its draw
// items in painting order, positioned from the paper's top-left corner.
struct PrintedPage {
    QSizeF size;
    QList<DrawItem> items;
};
