#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;
class TSpeedyIniFile;

// The program's language: one language file per process, named by the designer ini
// file, read once and kept, and applied by every window when it is created.
//
// How a window uses it, right after building its widgets and before filling them:
//
//     applyLanguage(this, QStringLiteral("DBOpenForm"));
//
// Every widget, action and menu must carry the object name that the language file uses
// (NewMI, AllEdit, LoadSpeedButton). Without a language file nothing changes. A named
// file that is missing or unreadable leaves every window untranslated and is reported
// once per run ("File <name> not found!"), not at every window.
namespace Language {

// The language file in use; empty (the default) means none.
QString fileName();
// Names the language file; the next translation reads it. An empty name turns
// translation off. The cached reader is dropped when the name changes.
void setFileName(const QString &fileName);

// The loaded language file, read when needed; nullptr when there is none or it cannot
// be read.
const TSpeedyIniFile *reader();

// A text of the language file: the value of `key` in `section`, or `builtIn` when the
// file or the key is missing or the value is empty. For texts a window builds at run
// time (messages, status texts).
QString text(const QString &section, const QString &key, const QString &builtIn);

// The language files shipped with the program: the "*.lng" files of the folder
// "Languages" beside it, full paths, sorted by name without regard to case.
QStringList shippedFiles(const QString &programFolder);

// Forgets the cached reader and which problems were reported (for tests).
void reset();

} // namespace Language

// Translates `window` (its title and every named descendant) from the section
// `sectionName` of the language file; `extra` are further named parts that are not the
// window's QObject children (a designer engine with its message catalogue). Returns
// false when nothing was applied (no language file, or it cannot be read).
bool applyLanguage(QWidget *window, const QString &sectionName, const QList<QObject *> &extra = {});
// The same for a window made of no widgets (the print window's report form): `form` and
// its named descendants, and `extra`.
bool applyLanguageToForm(QObject *form, const QString &sectionName, const QList<QObject *> &extra = {});
