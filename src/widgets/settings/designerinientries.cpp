/*
 * Maps the designer's settings to and from ini file keys. Reading goes through a list of files in
 * order of priority, where the first file holding a key answers and an absent key leaves the
 * setting as the caller passed it in; user rights are looked up in the opposite order. For saving,
 * written() turns the settings into a flat list of entries, which the other functions store in a
 * file, remove from it, or store only where they differ from the program's values. Those lists are
 * matched by position, so their order and length must not depend on the settings.
 */
#include "designerinientries.h"

#include "platform/inifile.h"

#include <QLocale>

#include <algorithm>
#include <climits>

namespace {

const QString kUser = QStringLiteral("User");
const QString kEditor = QStringLiteral("Editor");
const QString kDisplay = QStringLiteral("Display");
const QString kGeneral = QStringLiteral("General");
const QString kPrinter = QStringLiteral("Printer");
const QString kHistory = QStringLiteral("History");
const QString kWindow = QStringLiteral("Window");

// Keys count from 1: History1, History2 and so on.
QString historyKey(int n)
{
    return QStringLiteral("History") + QString::number(n);
}

// Lookups through the layers: the first file that has the key answers.
class Layers
{
public:
    // Copies the list but not the files, so the files must outlive this object.
    explicit Layers(const QList<const IniFile *> &files) : m_files(files) {}

    // Presence alone decides, not whether the value is usable. Returns null when no file has the
    // key.
    const IniFile *holder(const QString &section, const QString &key) const
    {
        for (const IniFile *file : m_files) {
            if (file->valueExists(section, key))
                return file;
        }
        return nullptr;
    }

    void read(const QString &section, const QString &key, bool &field) const
    {
        if (const IniFile *file = holder(section, key))
            field = file->readBool(section, key, field);
    }

    // A number outside [min, max] keeps the field: a grid of 0 would divide by zero,
    // an unknown ordinal has no meaning.
    void read(const QString &section, const QString &key, int &field, int min, int max) const
    {
        if (const IniFile *file = holder(section, key)) {
            const int value = file->readInteger(section, key, field);
            // A rejected number does not pass the question on to the next file: with 70000 in the
            // first file, 8 in the second and a limit of 65535, the field keeps its old value and
            // does not become 8.
            if (value >= min && value <= max)
                field = value;
        }
    }

    // Accepts each whole number from 0 to `last`, so it suits enums whose values run from 0
    // without gaps. The detour through an int lets the range check reject a value before it is
    // cast to the enum.
    template<typename Enum>
    void readOrdinal(const QString &section, const QString &key, Enum &field, int last) const
    {
        int value = int(field);
        read(section, key, value, 0, last);
        field = Enum(value);
    }

    // A negative maxLength means no limit. Longer text is cut, not refused: with a limit of 4,
    // ".back" becomes ".bac".
    void read(const QString &section, const QString &key, QString &field, int maxLength = -1) const
    {
        if (const IniFile *file = holder(section, key)) {
            field = file->readString(section, key, field);
            if (maxLength >= 0)
                field.truncate(maxLength);
        }
    }

    // What the administrator allows is read strictly: a present key says yes only with a
    // whole number other than 0; any other value ("false", "0 ; note", "") says no, and an
    // absent key keeps the setting. A file that cannot be decoded says no to everything,
    // as nobody can tell what it allows.
    void readRight(const QString &key, bool &field, bool refusedWhenUndecodable) const
    {
        // One undecodable file anywhere in the list is enough, even if another file holds the key.
        if (refusedWhenUndecodable
            && std::any_of(m_files.cbegin(), m_files.cend(), [](const IniFile *f) { return !f->decodable(); })) {
            field = false;
            return;
        }
        if (const IniFile *file = holder(kUser, key)) {
            bool whole = false;
            // Read as text because the conversion must report whether the whole value is a number.
            // " 2 " and "-1" say yes; "1x" and a number too large for 64 bits say no.
            const qint64 value = file->readString(kUser, key, QString()).trimmed().toLongLong(&whole);
            field = whole && value != 0;
        }
    }

    // Keeps "no such key" apart from "key with an empty value", which the field-based reads do not
    // report to their caller.
    std::optional<QString> readIfPresent(const QString &section, const QString &key) const
    {
        const IniFile *file = holder(section, key);
        return file ? std::optional<QString>(file->readString(section, key, QString())) : std::nullopt;
    }

private:
    // Highest priority first; the files are not owned.
    QList<const IniFile *> m_files;
};

// A decimal number in the user's format, with the current value as the default; nullopt
// when the text is not a number.
std::optional<double> readDecimal(const Layers &layers, const QString &key, std::optional<double> current)
{
    const QLocale locale;
    // The current value is formatted in the same locale it is parsed with below, so an absent key
    // yields that value again, to 15 digits. With neither a key nor a current value the text is
    // empty, which does not parse and gives nullopt.
    QString text = current ? locale.toString(*current, 'g', 15) : QString();
    layers.read(kPrinter, key, text);
    bool ok = false;
    // The decimal sign is that of the default locale: under a German one, "29,7" is read as 29.7.
    const double value = locale.toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString number(qint64 value)
{
    return QString::number(value);
}

// Window geometry and tool bar states are raw bytes; Base64 turns them into plain text without
// line breaks, which fits on one line of the file.
QString binary(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// An absent key keeps the current bytes, while a present but empty one clears them.
QByteArray fromBinary(const std::optional<QString> &text, const QByteArray &current)
{
    return text ? QByteArray::fromBase64(text->toLatin1()) : current;
}

} // namespace

namespace DesignerIniEntries {

// The caller fills `s` with defaults first, since whatever no file mentions stays as it is.
// `files` runs from the user's own file to the program folder's.
void read(DesignerSettings &s, const QList<const IniFile *> &files)
{
    const Layers layers(files);
    // What the user may do is the administrator's to say: the last (program folder)
    // layer answers first for these keys.
    const Layers rights(QList<const IniFile *>(files.crbegin(), files.crend()));
    // A right in the user's file counts only when no later layer has the key.
    rights.readRight("AllowBlockEdit", s.user.allowBlockEdit, true);
    rights.readRight("AllowNewCalcFields", s.user.allowNewCalcFields, true);
    rights.readRight("AllowSQLEdit", s.user.allowSQLEdit, true);
    // Where queries are made is a restriction, not a right: read as strictly, kept when
    // the file cannot be decoded.
    rights.readRight("QueriesOnlyInDBSetup", s.user.queriesOnlyInDBSetup, false);
    rights.readRight("QueriesOnlyInExpert", s.user.queriesOnlyInExpert, false);

    // Grid sizes start at 1, but a keyboard step of 0 is allowed.
    layers.read(kEditor, "GridSizeX", s.editor.gridSizeX, 1, 65535);
    layers.read(kEditor, "GridSizeY", s.editor.gridSizeY, 1, 65535);
    layers.read(kEditor, "KeyboardMoveX", s.editor.keyboardMoveX, 0, 65535);
    layers.read(kEditor, "KeyboardMoveY", s.editor.keyboardMoveY, 0, 65535);
    layers.read(kEditor, "UndoLevels", s.editor.undoLevels, 1, DesignerSettings::kMaxUndoLevels);

    // The limits span the whole int range, so no colour number is turned away, negative ones
    // included.
    layers.read(kDisplay, "ComponentFrameColor", s.display.componentFrameColor, INT_MIN, INT_MAX);
    layers.readOrdinal(kDisplay, "ComponentFrameStyle", s.display.componentFrameStyle, Vcl::psInsideFrame);
    layers.read(kDisplay, "ShowComponentFrames", s.display.showComponentFrames);
    layers.read(kDisplay, "ShowBandNames", s.display.showBandNames);
    layers.read(kDisplay, "BandNameFont.Color", s.display.bandNameFontColor, INT_MIN, INT_MAX);
    layers.read(kDisplay, "QReport.Page.Ruler", s.display.pageRuler);
    layers.readOrdinal(kDisplay, "Units", s.display.units, QR::Native);

    layers.read(kGeneral, "SaveLoadPrinterSetup", s.general.saveLoadPrinterSetup);
    layers.read(kGeneral, "UseDatamodules", s.general.useDataModules);
    layers.read(kGeneral, "Languagefile", s.general.languageFile);
    layers.read(kGeneral, "UndoEnabled", s.general.undoEnabled);
    layers.read(kGeneral, "SaveBackupFiles", s.general.saveBackupFiles);
    layers.read(kGeneral, "SaveImagesInReportFile", s.general.saveImagesInReportFile);
    layers.read(kGeneral, "Helpfile", s.general.helpFile);
    layers.read(kGeneral, "BackupFileExtension", s.general.backupFileExtension, 4);
    layers.read(kGeneral, "ReportFileExtension", s.general.reportFileExtension, 10);

    layers.read(kPrinter, "PrinterName", s.printer.printerName);
    layers.read(kPrinter, "Duplex", s.printer.duplex);
    layers.read(kPrinter, "PrinterCopies", s.printer.copies, 1, 9999);
    layers.readOrdinal(kPrinter, "PrinterBin", s.printer.bin, QR::Last);
    layers.readOrdinal(kPrinter, "PageOrientation", s.printer.orientation, QR::poLandscape);
    layers.readOrdinal(kPrinter, "PaperSize", s.printer.paperSize, QR::Custom);
    // Tests the setting as it stands after the line above, so it also applies when Custom was the
    // value before and no file names a paper size. Length is looked at only after a usable width:
    // with a width of "abc" both measures stay as they were, while a good width with a bad length
    // changes the width alone.
    if (s.printer.paperSize == QR::Custom) {
        if (const auto width = readDecimal(layers, "CustomPaperWidth", s.printer.customPaperWidth)) {
            s.printer.customPaperWidth = width;
            if (const auto length = readDecimal(layers, "CustomPaperLength", s.printer.customPaperLength))
                s.printer.customPaperLength = length;
        }
    }

    // Without a History section in any file the current list stays; with one, the list is
    // replaced, even by an empty one. Each key is looked up through the layers separately, so
    // names from several files can mix.
    if (std::any_of(files.cbegin(), files.cend(), [](const IniFile *f) { return f->sectionExists(kHistory); })) {
        QStringList history;
        for (int n = 1; n <= DesignerSettings::kHistoryEntries; ++n) {
            QString name;
            layers.read(kHistory, historyKey(n), name);
            // Gaps close up: if only History1 and History3 hold names, they become the first and
            // second entries.
            if (!name.isEmpty())
                history.append(name);
        }
        s.history = history;
    }

    s.window.geometry = fromBinary(layers.readIfPresent(kWindow, "Geometry"), s.window.geometry);
    s.window.toolBarState = fromBinary(layers.readIfPresent(kWindow, "ToolBars"), s.window.toolBarState);
    s.window.dataFieldWindowGeometry =
        fromBinary(layers.readIfPresent(kWindow, "DataFieldWindow"), s.window.dataFieldWindowGeometry);
    layers.read(kWindow, "StatusLine", s.window.statusLine);
    layers.read(kWindow, "DataFields", s.window.dataFields);
    layers.read(kWindow, "Inspector", s.window.inspector);
    layers.read(kWindow, "Structure", s.window.structure);
    s.window.previewGeometry = fromBinary(layers.readIfPresent(kWindow, "Preview"), s.window.previewGeometry);
    // Assigned only when the key exists, so an optional that was unset stays unset and is not
    // turned into an empty name.
    if (auto language = layers.readIfPresent(kWindow, "Languagefile"))
        s.window.languageFile = language;
}

// Lists the entries in a fixed order and number, whatever the settings hold, because
// writeChanges() pairs two such lists by index. A new entry must therefore be added
// unconditionally. The General and Printer sections are read above but not listed here, so saving
// these entries leaves their keys alone.
QList<Entry> written(const DesignerSettings &s)
{
    QList<Entry> entries = {
        {kUser, "AllowBlockEdit", flag(s.user.allowBlockEdit)},
        {kUser, "AllowNewCalcFields", flag(s.user.allowNewCalcFields)},
        {kUser, "AllowSQLEdit", flag(s.user.allowSQLEdit)},
        {kUser, "QueriesOnlyInDBSetup", flag(s.user.queriesOnlyInDBSetup)},
        {kUser, "QueriesOnlyInExpert", flag(s.user.queriesOnlyInExpert)},
        {kEditor, "GridSizeX", number(s.editor.gridSizeX)},
        {kEditor, "GridSizeY", number(s.editor.gridSizeY)},
        {kEditor, "KeyboardMoveX", number(s.editor.keyboardMoveX)},
        {kEditor, "KeyboardMoveY", number(s.editor.keyboardMoveY)},
        {kEditor, "UndoLevels", number(s.editor.undoLevels)},
        {kDisplay, "ComponentFrameColor", number(s.display.componentFrameColor)},
        {kDisplay, "ComponentFrameStyle", number(s.display.componentFrameStyle)},
        {kDisplay, "ShowComponentFrames", flag(s.display.showComponentFrames)},
        {kDisplay, "ShowBandNames", flag(s.display.showBandNames)},
        {kDisplay, "BandNameFont.Color", number(s.display.bandNameFontColor)},
        {kDisplay, "QReport.Page.Ruler", flag(s.display.pageRuler)},
        {kDisplay, "Units", number(s.display.units)},
    };
    // A file name with a line break cannot be one line of the file: it is left out (it
    // stays in this session's menu), so that it never stops the rest from being saved.
    QStringList storable;
    for (const QString &name : s.history)
        if (!name.contains(u'\n') && !name.contains(u'\r'))
            storable << name;
    // Past the end of the list, value() gives an empty string, so unused places are listed too.
    // After the history shrinks from three names to two, History3 is stored as empty and the old
    // name does not come back; read() skips such empty places.
    for (int n = 1; n <= DesignerSettings::kHistoryEntries; ++n)
        entries.append({kHistory, historyKey(n), storable.value(n - 1)});
    entries.append({kWindow, "Geometry", binary(s.window.geometry)});
    entries.append({kWindow, "ToolBars", binary(s.window.toolBarState)});
    entries.append({kWindow, "DataFieldWindow", binary(s.window.dataFieldWindowGeometry)});
    entries.append({kWindow, "StatusLine", flag(s.window.statusLine)});
    entries.append({kWindow, "DataFields", flag(s.window.dataFields)});
    entries.append({kWindow, "Inspector", flag(s.window.inspector)});
    entries.append({kWindow, "Structure", flag(s.window.structure)});
    entries.append({kWindow, "Preview", binary(s.window.previewGeometry)});
    // May have no value at all, which writeAll() and writeChanges() take as a request to delete
    // the key.
    entries.append({kWindow, "Languagefile", s.window.languageFile});
    return entries;
}

// Stops at the first failure, so the entries before it have already been applied to `file` when
// this returns false.
bool writeAll(IniFile &file, const QList<Entry> &entries)
{
    for (const Entry &e : entries) {
        const bool ok = e.value ? file.writeString(e.section, e.key, *e.value) : file.deleteKey(e.section, e.key);
        if (!ok)
            return false;
    }
    return true;
}

// Unlike writeAll(), carries on after a failure, to remove as much as possible.
bool removeAll(IniFile &file, const QList<Entry> &entries)
{
    bool ok = true;
    // deleteKey() has to stand left of the &&; the other way round, the first failure would
    // short-circuit all later deletions.
    for (const Entry &e : entries)
        ok = file.deleteKey(e.section, e.key) && ok;
    return ok;
}

// Keeps in the user's file only what differs from the program's file or, where that lacks the key,
// from the built-in value. `builtIn` must come from written() too, as its entries are matched by
// index. With GridSizeX=8 in the program's file, a setting of 8 deletes the user's key and 5
// writes it. A deleted key lets read() fall through to the program's file, so later changes there
// reach the user.
bool writeChanges(IniFile &user, const IniFile &program, const QList<Entry> &entries, const QList<Entry> &builtIn)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        if (e.section == kUser)
            continue;   // rights are read from the program folder first; see read()
        // The comparison is between texts, not meanings: a program value of "08" differs from a
        // setting written as "8", so the user's key is stored. `i` also counts the skipped User
        // entries, which keeps both lists in step.
        const std::optional<QString> baseline = program.valueExists(e.section, e.key)
            ? std::optional<QString>(program.readString(e.section, e.key, QString()))
            : builtIn.value(i).value;
        const bool ok = e.value == baseline ? user.deleteKey(e.section, e.key)
                                            : (e.value ? user.writeString(e.section, e.key, *e.value)
                                                       : user.deleteKey(e.section, e.key));
        // Ends at the first failure; changes made to `user` before it remain.
        if (!ok)
            return false;
    }
    return true;
}

} // namespace DesignerIniEntries
