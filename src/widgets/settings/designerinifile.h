#pragma once

#include "designersettings.h"

#include <QString>

// The designer's ini file "VARAZERA.INI", read and written with the Windows profile
// semantics of our ini class (Booleans as 1 and 0, numbers and colours as decimal
// integers, pen styles and units by their ordinal).
//
// Where it lives: in the program folder. When that file cannot be written (an installed
// program), the user's own values go to a file of the same name in the user's
// configuration folder, and that file holds only what differs from the program
// folder's file (an administrator's values) or, where that is silent, from the
// built-in values. Reading takes a key from the user's file first, then from the
// program folder's file; a key in neither leaves the setting as it was. The user's
// rights ([User]) are the exception: the program folder's file answers first, and the
// user's file never receives them, so a user cannot lift what an administrator forbade.
class DesignerIniFile
{
public:
    static constexpr const char *kFileName = "VARAZERA.INI";

    enum class ProgramFolderAccess {
        Detect,     // write beside the program when the file (or the folder) is writable
        ReadOnly,   // never write beside the program
    };

    // `userFolder` empty: the user's configuration folder of this program.
    explicit DesignerIniFile(const QString &programFolder, const QString &userFolder = QString(),
                             ProgramFolderAccess access = ProgramFolderAccess::Detect);

    QString programFileName() const { return m_programFile; }
    QString userFileName() const { return m_userFile; }
    // True when the settings are written beside the program.
    bool writesToProgramFolder() const;

    // Every section: [User], [Editor], [Display], [General], [Printer], [History],
    // [Window]. Values out of their range keep the setting as it was.
    void read(DesignerSettings &settings) const;

    // The sections the designer writes: [User], [Editor], [Display], [History] and
    // [Window] ([General] and [Printer] are only read). Writes where it can: beside the
    // program, else (or when that fails) in the user's file. False when nothing could be
    // written; the user is then told once per run, and `error` says where it failed.
    bool write(const DesignerSettings &settings, QString *error = nullptr) const;

    // A file name from the ini file, with the program folder put in front of a bare name.
    QString inProgramFolder(const QString &fileName) const;

private:
    QString m_programFolder;
    QString m_programFile;
    QString m_userFile;
    ProgramFolderAccess m_access;
};
