#pragma once

#include <QString>

// The texts the preview builds while it runs (status lines, counts, list entries), read
// from the program's language file, section "PreviewWindow", when the windows above have
// named the lookup; the built-in English text otherwise. Captions of named controls are
// translated by the window's creator like every other window's.
namespace PreviewTexts {
using Lookup = QString (*)(const QString &section, const QString &key, const QString &builtIn);
void setLookup(Lookup lookup);
QString text(const char *key, const QString &builtIn);
} // namespace PreviewTexts
