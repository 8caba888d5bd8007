/*
 * Works out which locale a language file stands for and keeps at most one Qt translation installed
 * in the application to match it. A caller passes the result of localeOf() to follow(), which
 * swaps the translator. The translator and its locale live in one function-local static, which the
 * functions change together: both are set after a successful load and both are cleared on removal.
 * Nothing here locks that state.
 */
#include "platformtexts.h"

#include "speedyinifile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

// Language files from before they named their locale, known by their name.
struct KnownLanguage {
    // Must be lower case and UTF-8, because localeOf() lowers the file's name and compares it
    // exactly.
    const char *fileBaseName;
    const char *locale;
};
const KnownLanguage kKnownLanguages[] = {
    {"deutsch", "de"},   {"german", "de"},    {"english", "en"},  {"francais", "fr"}, {"français", "fr"},
    {"french", "fr"},    {"nederlands", "nl"}, {"dutch", "nl"},   {"italiano", "it"}, {"italian", "it"},
    {"espanol", "es"},   {"español", "es"},   {"spanish", "es"},  {"polski", "pl"},   {"polish", "pl"},
    {"dansk", "da"},     {"danish", "da"},    {"svenska", "sv"},  {"swedish", "sv"},
};

struct Installed {
    QString locale;
    std::unique_ptr<QTranslator> translator;
};

// Built on first use and kept until the program ends, so it can outlive the application object;
// hence the instance() test in removeInstalled().
Installed &installed()
{
    static Installed s;
    return s;
}

void removeInstalled()
{
    Installed &s = installed();
    // The application holds just a pointer to the translator, so it has to let go before reset()
    // destroys the object.
    if (s.translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(s.translator.get());
    s.translator.reset();
    s.locale.clear();
}

} // namespace

namespace PlatformTexts {

QString localeOf(const TSpeedyIniFile &languageFile, const QString &fileName)
{
    const QString named = languageFile.readString(QStringLiteral("Language"), QStringLiteral("Locale")).trimmed();
    if (!named.isEmpty())
        return named;
    // Drops the folder and the last suffix only: "Deutsch.lng" becomes "deutsch" and matches,
    // while "Deutsch.old.lng" becomes "deutsch.old" and does not.
    const QString baseName = QFileInfo(fileName).completeBaseName().toLower();
    for (const KnownLanguage &known : kKnownLanguages) {
        if (baseName == QString::fromUtf8(known.fileBaseName))
            return QString::fromLatin1(known.locale);
    }
    return QString();
}

bool follow(const QString &locale)
{
    Installed &s = installed();
    // Asking again for what is installed costs no reload. A failed load leaves the stored locale
    // empty, so the same name is tried afresh next time.
    if (locale == s.locale && (locale.isEmpty() || s.translator))
        return bool(s.translator);
    removeInstalled();
    // English is what Qt's texts are written in; a locale name that is not one (a typing
    // error in the file) must not pick some other catalogue.
    if (locale.isEmpty() || !QCoreApplication::instance())
        return false;
    const QLocale wanted(locale);
    if (wanted.language() == QLocale::C || wanted.language() == QLocale::English)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // Qt falls back from the full locale to the bare language, so "de_AT" can be served by qt_de.
    if (!translator->load(wanted, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Moving the unique_ptr leaves the translator at its address, so the pointer the application
    // was just given stays valid.
    s.translator = std::move(translator);
    s.locale = locale;
    return true;
}

QString installedLocale()
{
    return installed().locale;
}

} // namespace PlatformTexts
