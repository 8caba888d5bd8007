#pragma once

#include <QByteArray>
#include <QString>

// The Start-menu shortcuts of this platform: freedesktop desktop entry files, placed in an applications folder where the desktop's menu
// finds them.
struct DesktopEntry {
    QString name;          // shown in the menu
    QString target;        // absolute path of the installed file
    QString destination;   // the installation's folder, recorded in the entry
};

// The MIME type of report definition files, declared by the entries of programs.
QString ReportMimeType();

// A name fit to be one file name: separators and control characters become "_", and
// nothing is left that could name a parent folder.
QString SafeFileName(const QString &name);

// The entry's text. A program (an executable target) is started with the file it is
// given and declares the report file type; any other file is opened with the desktop's
// default viewer. The icon is a picture named after the target beside it when there is
// one, else the target's name for the icon theme.
QByteArray DesktopEntryText(const DesktopEntry &entry);

// The shared-mime-info package that tells the desktop which files are reports.
QByteArray ReportMimePackage();
