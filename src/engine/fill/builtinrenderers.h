#pragma once

#include "printcontext.h"

// Registration of the engine's own printable renderers (called once, on first lookup).
// Never replaces a renderer registered for the same class.
void registerBuiltInRenderer(const QMetaObject &printableClass, PrintableRenderer renderer);
void registerTextRenderers();
void registerGraphicRenderers();

class TQRPrintable;
// The printable's frame around `bandRect` (band coordinates), when any side is on.
void addPrintableFrame(const TQRPrintable *printable, const QRectF &bandRect, const PrintContext &context);
// The background of a non-transparent printable; white is left out (the paper is white).
BrushSpec backgroundOf(const TQRPrintable *printable);
