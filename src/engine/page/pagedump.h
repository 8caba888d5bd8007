#pragma once

#include "printedpage.h"

#include <QString>

// Readable, diff-friendly text of one page: a header line "page N W x H", then one line per
// draw item in painting order. Lengths are points with two decimals (never "-0.00"),
// colours #rrggbb (#aarrggbb when not opaque), texts quoted with \n, \" and \\ escaped.
// A text that is clipped to its box says "clip". Images show their pixel size and a digest
// of their pixels; rich text shows its plain text.
QString dumpPage(const PrintedPage &page, int pageNumber);
QString dumpItem(const DrawItem &item);
