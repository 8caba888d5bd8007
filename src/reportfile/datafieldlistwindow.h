#pragma once

#include <QRect>
#include <QString>

class LoaderInterface;

// Where and how the designer's floating data field list appears: a narrow window on top
// of the designer, near its right edge, holding one list box that starts dragging by
// itself (the bands take the drops). The window itself belongs to the designer's UI.
struct DatafieldListWindowLayout
{
    QString caption;   // the "Datafield" text
    QString listBoxName = QStringLiteral("DatafieldListbox");
    int width = 140;
    int left = 0;
    int top = 0;
};

// Owner maximized: left = screen width − width − 20, top = 50. Otherwise left = owner
// width − width − 20, top = owner top + 50.
DatafieldListWindowLayout DatafieldListWindowLayoutFor(const LoaderInterface &designer, bool ownerMaximized,
                                                       int screenWidth, const QRect &ownerGeometry);
