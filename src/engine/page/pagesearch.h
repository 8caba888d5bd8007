#pragma once

#include "printedpage.h"

#include <QList>
#include <QRectF>
#include <QString>

// One place on a page where a searched text is printed: the box of the matched characters
// in points from the paper's top-left (the whole line's height).
struct SearchHit {
    int page = 0;   // from 1
    QRectF box;
};

// Finds a text in the printed texts of pages, without regard to case, as the reader sees
// them: within one line of a text item (a match does not run across a line break or from
// one item to the next). Rich text blocks are searched in their plain text and give their
// whole box. An empty text finds nothing.
namespace PageSearch {
QList<SearchHit> find(const PrintedPage &page, int pageNumber, const QString &text);
}
