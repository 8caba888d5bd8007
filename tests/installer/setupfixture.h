#pragma once

#include "testarchive.h"

#include "installer/setupconfig.h"
#include "installer/setupenvironment.h"

#include "platform/scripteduserinteraction.h"

#include <QStringList>
#include <QTemporaryDir>

// A distribution medium in a temporary folder, with a machine around it: the medium
// holds "Setup.Cfg", a main archive (a program, a data file, a help file), a
// registration file, a read-me and a stand-in for the installer program; the registry
// store, the menu and file-type folders and the programs folder all live in the same
// temporary folder. What the installer opens and whether it shows itself busy is
// recorded.
class SetupFixture
{
public:
    SetupFixture();

    QString source;        // the medium, with a trailing separator
    QString machine;       // registry, menu entries, file types
    QString destination;   // a destination inside the temporary folder, no separator
    SetupEnvironment env;
    QStringList opened;
    QList<bool> busy;
    QStringList fileTypeRefreshes;

    // Rewrites "Setup.Cfg": the standard settings with `settings` lines added after them
    // (a later key does not win over an earlier one, so standard keys are left out when
    // named in `without`), and the [Icons] lines.
    bool writeConfig(const QStringList &settings = {}, const QStringList &icons = {QStringLiteral("quillon=Quillon Designer")},
                     const QStringList &without = {});
    SetupConfig config() const;   // read from env.sourceFolder
    // Installs into `destination` with `ui` answering: the confirmation is accepted,
    // notices are acknowledged and `laterAnswers` answer the questions after the
    // confirmation. The files extracted go to `count` when given.
    bool install(ScriptedUserInteraction &ui, const QStringList &arguments = {},
                 const QList<UserInteraction::Answer> &laterAnswers = {}, int *count = nullptr);
    bool writeArchive(const QString &name, const QList<TestEntry> &entries) const;

    QString registryFolder() const { return machine + QStringLiteral("registry"); }
    QString menuGroup() const { return machine + QStringLiteral("applications/Quillon"); }
    // Every file below `folder`, relative and sorted ("" when it does not exist).
    static QStringList filesBelow(const QString &folder);
    static QByteArray read(const QString &path);
    static bool write(const QString &path, const QByteArray &data, qint64 secondsSinceEpoch = 0);

    static QList<TestEntry> mainArchiveEntries();

private:
    QTemporaryDir m_tmp;
};
