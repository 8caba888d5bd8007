#pragma once

#include "listpages.h"

// One way of writing the list to a PDF. run() paints all pages into `pdf` and returns the
// page count, or -1 with a message on standard error.
struct Backend {
    const char *name;
    const char *what;
    int (*run)(const ListTexts &list, const char *pdf);
};

namespace QtOutput {
int drawText(const ListTexts &list, const char *pdf);
int glyphRuns(const ListTexts &list, const char *pdf);
} // namespace QtOutput

// The engine's own PDF output: page-model text items through CairoPdfDocument.
namespace EngineOutput {
int cairoSurface(const ListTexts &list, const char *pdf);
} // namespace EngineOutput

#ifdef QUILLON_BENCH_CAIRO
namespace CairoOutput {
int pangoLayouts(const ListTexts &list, const char *pdf);
int cachedGlyphs(const ListTexts &list, const char *pdf);
} // namespace CairoOutput
#endif

#ifdef QUILLON_BENCH_PODOFO
namespace PodofoOutput {
int painter(const ListTexts &list, const char *pdf);
int painterPagesAtEnd(const ListTexts &list, const char *pdf);
} // namespace PodofoOutput
#endif
