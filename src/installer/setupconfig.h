#pragma once

#include <QList>
#include <QString>

// One line of the [Icons] section: a file of the installation and the name of its
// shortcut.
struct ShortcutLine {
    QString target;   // relative to the destination folder
    QString name;
};

// "Setup.Cfg" beside the installer: what to install and how to present it. Every file
// name is relative to the source folder.
struct SetupConfig {
    QString sourceFolder;         // with a trailing separator
    QString appName;
    QString groupName;            // defaults to the product name
    QString version;
    QString defaultDestination;   // the programs base folder followed by InstallPath
    QString regFile;
    QString mainArchive;          // the source folder followed by ZipName; empty without one
    QString zipName2;
    QString readMe;
    QString dontReplace;
    QString dontReplace2;
    QList<ShortcutLine> shortcuts;

    static QString fileName() { return QStringLiteral("Setup.Cfg"); }
    QString configFile() const { return sourceFolder + fileName(); }

    // A missing file or key gives the defaults; nothing is written.
    static SetupConfig read(const QString &sourceFolder, const QString &programFilesFolder);
};
