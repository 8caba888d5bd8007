#pragma once

#include "drawitem.h"

#include <QStringList>

class QPaintDevice;

// Text is measured on one high-resolution device, never on the screen, so that line breaks,
// auto sizes and stretching come out the same in the preview, on paper and in a PDF. All
// results are in points. Needs a QGuiApplication (fonts); any thread may measure.
namespace ReferenceMetrics {
constexpr int kDotsPerInch = 1200;

QPaintDevice *device();

double textWidth(const FontSpec &font, const QString &text);
// Height of one line (ascent + descent, no external leading): the line pitch of text items.
double lineHeight(const FontSpec &font);
double ascent(const FontSpec &font);

// Lines of `text` as printed in a box `width` points wide: hard breaks at "\n" ("\r\n"
// too); with `wordWrap` each paragraph also breaks at word boundaries; a word wider than the
// box stays whole on a line of its own (and is clipped when printed), as the classic word
// break does. Trailing spaces of a broken line are dropped. An empty text is one empty line.
QStringList layoutLines(const FontSpec &font, const QString &text, double width, bool wordWrap);
} // namespace ReferenceMetrics
