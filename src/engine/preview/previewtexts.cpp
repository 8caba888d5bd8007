#include "previewtexts.h"

#include <atomic>

namespace {
// One language per process, as the language file itself: set once by the program.
std::atomic<PreviewTexts::Lookup> g_lookup{nullptr};
}

namespace PreviewTexts {
void setLookup(Lookup lookup)
{
    g_lookup = lookup;
}

QString text(const char *key, const QString &builtIn)
{
    const Lookup lookup = g_lookup;
    return lookup ? lookup(QStringLiteral("PreviewWindow"), QString::fromLatin1(key), builtIn) : builtIn;
}
} // namespace PreviewTexts
