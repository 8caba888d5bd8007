#pragma once

#include <QString>

class QWidget;

// The preview window's place and size, kept in the designer's ini file ([Window]
// "Preview") between previews and runs: a preview opens where the user left the last
// one, on a screen that still shows it; the first one opens centred over its owner at
// four fifths of the screen. The place is written when the preview closes.
namespace PreviewPlace {

// Places `preview` (before it is shown) and keeps its place when it closes. Nothing is
// kept without a program folder.
void restoreAndKeep(QWidget *preview, QWidget *owner, const QString &programFolder);

} // namespace PreviewPlace
