/*
 * Decides which of two ini files the settings are read from and written to, and leaves the keys
 * themselves to DesignerIniEntries. Reading layers the user's file over the program folder's file.
 * Writing tries the program folder first and falls back to the user's file, where only differences
 * are kept.
 */
#include "designerinifile.h"

#include "designerinientries.h"

#include "platform/inifile.h"
#include "platform/userinteraction.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Both separators count on every platform.
bool hasFolderPart(const QString &fileName)
{
    return fileName.contains(u'/') || fileName.contains(u'\\');
}

// Shared by all DesignerIniFile objects of the process, so a second object does not repeat the
// message.
bool reportedWriteFailure = false;

} // namespace

DesignerIniFile::DesignerIniFile(const QString &programFolder, const QString &userFolder, ProgramFolderAccess access)
    : m_programFolder(programFolder), m_access(access)
{
    // Qt derives this folder from the application's name, which must therefore be set before
    // construction.
    const QString folder = userFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) : userFolder;
    m_programFile = QDir(programFolder).filePath(QString::fromLatin1(kFileName));
    m_userFile = QDir(folder).filePath(QString::fromLatin1(kFileName));
}

bool DesignerIniFile::writesToProgramFolder() const
{
    if (m_access == ProgramFolderAccess::ReadOnly)
        return false;
    const QFileInfo file(m_programFile);
    // An existing file decides by itself: a read-only file in a writable folder gives false. The
    // folder counts only while the file is missing.
    if (file.exists())
        return file.isFile() && file.isWritable();
    const QFileInfo folder(m_programFolder);
    return folder.isDir() && folder.isWritable();
}

QString DesignerIniFile::inProgramFolder(const QString &fileName) const
{
    if (fileName.isEmpty() || hasFolderPart(fileName))
        return fileName;
    return QDir(m_programFolder).filePath(fileName);
}

void DesignerIniFile::read(DesignerSettings &settings) const
{
    const IniFile user(m_userFile);
    const IniFile program(m_programFile);
    DesignerIniEntries::read(settings, {&user, &program});
    // A name that already has a folder part passes unchanged, so reading twice does not add the
    // folder twice.
    settings.general.languageFile = inProgramFolder(settings.general.languageFile);
    settings.general.helpFile = inProgramFolder(settings.general.helpFile);
    if (settings.window.languageFile)
        settings.window.languageFile = inProgramFolder(*settings.window.languageFile);
}

bool DesignerIniFile::write(const DesignerSettings &settings, QString *error) const
{
    const QList<DesignerIniEntries::Entry> entries = DesignerIniEntries::written(settings);
    IniFile user(m_userFile);
    QString failedFile;
    if (writesToProgramFolder()) {
        IniFile program(m_programFile);
        if (DesignerIniEntries::writeAll(program, entries)) {
            // Older values of the user's own file would hide the ones just written.
            if (QFileInfo::exists(m_userFile))
                DesignerIniEntries::removeAll(user, entries);
            return true;
        }
        failedFile = m_programFile;
    }
    const IniFile program(m_programFile);
    // The user's folder may not exist yet.
    QDir().mkpath(QFileInfo(m_userFile).absolutePath());
    // Default-constructed settings supply the built-in values, listed in the same order as
    // `entries`.
    if (DesignerIniEntries::writeChanges(user, program, entries, DesignerIniEntries::written(DesignerSettings())))
        return true;
    failedFile = m_userFile;
    // Set on every failure, unlike the message below, and left alone on success.
    if (error)
        *error = failedFile;
    if (!reportedWriteFailure) {
        reportedWriteFailure = true;
        userInteraction().showError(QStringLiteral("The designer settings could not be saved in ") + failedFile
                                    + QStringLiteral(". Changes of this session will be lost when the program ends."));
    }
    return false;
}
