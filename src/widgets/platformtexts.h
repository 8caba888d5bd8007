#pragma once

#include <QString>

class TSpeedyIniFile;

// Qt's own texts (the standard buttons of message boxes, the print and file dialogs) in
// the language of the program's language file, so that a German window does not ask
// "Yes/No". The language file names its locale in [Language] Locale ("de"); a file
// without it is known by its name ("Deutsch.lng"). Nothing is installed for a language
// Qt ships no translation of, and none while no language file is in use.
namespace PlatformTexts {

// The locale a language file stands for ("de"), or empty when it names none and its
// file name is not one of the known languages.
QString localeOf(const TSpeedyIniFile &languageFile, const QString &fileName);

// Installs Qt's translation for `locale` into the application (replacing the one before);
// an empty locale removes it. Returns whether a translation is installed afterwards.
bool follow(const QString &locale);

// The locale whose Qt translation is installed; empty when none is.
QString installedLocale();

} // namespace PlatformTexts
