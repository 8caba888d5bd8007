/*
 * Works out the caption and position of the floating field list from the state of its owner
 * window, without creating a window.
 */
#include "datafieldlistwindow.h"

#include "loaderinterface.h"
#include "messagecatalogue.h"

DatafieldListWindowLayout DatafieldListWindowLayoutFor(const LoaderInterface &designer, bool ownerMaximized,
                                                       int screenWidth, const QRect &ownerGeometry)
{
    DatafieldListWindowLayout layout;
    layout.caption = RuntimeText(designer.catalogue(), QStringLiteral("Datafield"), QString());
    if (ownerMaximized) {
        // On a screen 1920 wide the left edge is 1920 − 140 − 20 = 1760.
        layout.left = screenWidth - layout.width - 20;
        layout.top = 50;
    } else {
        layout.left = ownerGeometry.width() - layout.width - 20;
        layout.top = ownerGeometry.top() + 50;
    }
    return layout;
}
