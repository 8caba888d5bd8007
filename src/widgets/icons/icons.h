#pragma once

#include <QIcon>
#include <QString>

// The program's own icons (resources/icons, 16 x 16 SVG, drawn to stay crisp at device
// pixel ratio 1, 1.5 and 2 and to read on light and dark palettes). A button, its menu
// entry and the kind it inserts show the same picture. Each lookup gives a null QIcon
// for a name it does not know, so a caller can fall back to text.

// The icon of a command by the component name of its button, action or menu entry:
// "SaveSpeedButton", "SaveMI", "LabelSpeedButton", "LabelSpeedButtonAction",
// "LabelSpeedButtonMI", "BoldSpeedButton", "TextCenterAlignButtonAction" ...
QIcon commandIcon(const QString &objectName);

// The icon of an element or band kind by its class name ("TVARazeraLabel", "TQRLabel",
// "TVARazeraChildBand", "TDesignQuickReport" for the report itself): the picture of the
// palette entry that inserts it.
QIcon elementKindIcon(const QString &className);

// The icon of a band type by the name of its value ("rbTitle", "rbPageHeader",
// "rbColumnHeader", "rbDetail", "rbGroupHeader", "rbGroupFooter", "rbSummary",
// "rbPageFooter", "rbChild", "rbSubDetail"); a type without a picture of its own
// ("rbOverlay") gets the band's.
QIcon bandTypeIcon(const QString &bandTypeName);
