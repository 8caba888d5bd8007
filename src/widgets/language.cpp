/*
 * Holds one process-wide state: the language file's name, its parsed reader and the file names
 * already complained about. Setting a name drops the old reader; reader() loads on demand, and
 * text() and both apply functions go through it, so a file that turns up later is found by the
 * next call. A successful load also passes the file's locale on to the platform texts.
 */
#include "language.h"

#include "languageinifile.h"
#include "platformtexts.h"
#include "speedyinifile.h"

#include "platform/userinteraction.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QWidget>

#include <memory>

namespace {

struct LanguageState {
    QString fileName;
    std::unique_ptr<TSpeedyIniFile> reader;
    QSet<QString> reported;   // file names whose problem the user was told about
};

// Built on the first call, so it is ready whatever order other static objects are initialised in.
LanguageState &state()
{
    static LanguageState s;
    return s;
}

// Goes by file name alone: once a file was reported as not found, a later "too large" for the same
// name stays silent.
void reportOnce(const QString &fileName, const QString &message)
{
    if (state().reported.contains(fileName))
        return;
    // Noted before the message is shown, so a translation that runs while it is open does not
    // report again.
    state().reported.insert(fileName);
    userInteraction().showError(message);
}

} // namespace

namespace Language {

QString fileName()
{
    return state().fileName;
}

void setFileName(const QString &fileName)
{
    if (fileName == state().fileName)
        return;
    state().fileName = fileName;
    state().reader.reset();
    // Only a successful load in reader() names a locale, so without this call a missing new file
    // would leave the previous one in force.
    PlatformTexts::follow(QString());
    // Read at once when it is there, so that Qt's own texts (a message box before the
    // first window) are already in its language.
    if (QFileInfo(fileName).isFile())
        reader();
}

const TSpeedyIniFile *reader()
{
    LanguageState &s = state();
    if (s.fileName.isEmpty())
        return nullptr;
    if (s.reader && s.reader->fileName() == s.fileName)
        return s.reader.get();
    // A file that could not be read is tried again at the next window (it may have been
    // put in place meanwhile), but the user hears about it only once.
    auto loaded = std::make_unique<TSpeedyIniFile>();
    switch (loaded->loadFile(s.fileName)) {
    case TSpeedyIniFile::LoadResult::NotFound:
        reportOnce(s.fileName, QStringLiteral("File ") + s.fileName + QStringLiteral(" not found!"));
        s.reader.reset();
        return nullptr;
    // A truncated file still counts as loaded: its keys translate, and those beyond the cut fall
    // back to the built-in texts.
    case TSpeedyIniFile::LoadResult::Truncated:
        reportOnce(s.fileName, QStringLiteral("File ") + s.fileName
                                   + QStringLiteral(" is too large; only its first %1 MB were read.")
                                         .arg(TSpeedyIniFile::kMaxFileBytes / (1024 * 1024)));
        break;
    case TSpeedyIniFile::LoadResult::Loaded:
        break;
    }
    s.reader = std::move(loaded);
    // Reads through s.reader because `loaded` is null after the move.
    PlatformTexts::follow(PlatformTexts::localeOf(*s.reader, s.fileName));
    return s.reader.get();
}

QString text(const QString &section, const QString &key, const QString &builtIn)
{
    const TSpeedyIniFile *file = reader();
    const QString value = file ? file->readString(section, key) : QString();
    return value.isEmpty() ? builtIn : value;
}

QStringList shippedFiles(const QString &programFolder)
{
    const QDir folder(QDir(programFolder).filePath(QStringLiteral("Languages")));
    QStringList files;
    // A folder that does not exist gives an empty list.
    const QFileInfoList found = folder.entryInfoList({QStringLiteral("*.lng")}, QDir::Files | QDir::Readable,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : found)
        files.append(file.absoluteFilePath());
    return files;
}

void reset()
{
    // The file name goes too, so translation stays off until setFileName() is called again.
    state() = LanguageState();
    PlatformTexts::follow(QString());
}

} // namespace Language

bool applyLanguageToForm(QObject *form, const QString &sectionName, const QList<QObject *> &extra)
{
    const TSpeedyIniFile *file = Language::reader();
    if (!file || !form)
        return false;
    TLanguageIniFile translation(form);
    // Replaces the object's own name, which the constructor took as the section.
    translation.setFormName(sectionName);
    return translation.translate(*file, extra);
}

bool applyLanguage(QWidget *window, const QString &sectionName, const QList<QObject *> &extra)
{
    const TSpeedyIniFile *file = Language::reader();
    if (!file || !window)
        return false;
    TLanguageIniFile translation(window);
    translation.setFormName(sectionName);
    return translation.translate(*file, extra);
}
