#include "elementheights.h"

#include "designgraphicelements.h"
#include "designtextelements.h"

#include "engine/fill/fixedheight.h"

void registerElementHeights()
{
    // Their anchoring (elementprinting.cpp) moves and stretches them with the band's
    // expansion only in the final pass, so they measure as the engine's classes do.
    registerFixedHeight(TVARazeraLabel::staticMetaObject, [](const TQRPrintable *p) {
        // Rotated text sets its own size while it prints.
        return static_cast<const TVARazeraLabel *>(p)->degree() == 0 && fixedHeightLabel(p);
    });
    registerFixedHeight(TVARazeraDBText::staticMetaObject, &fixedHeightLabel);
    registerFixedHeight(TVARazeraSysdata::staticMetaObject, &fixedHeightLabel);
    registerFixedHeight(TVARazeraShape::staticMetaObject, [](const TQRPrintable *) { return true; });
}
