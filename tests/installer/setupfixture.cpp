/*
 * Sets up a small installation medium and a pretend machine inside one temporary folder, and gives
 * installer tests the means to change the medium, run an install with scripted answers and look at
 * the files it leaves. The environment handed to the run points at these folders, and its
 * callbacks only record their calls in lists a test can compare. The settings file is read again
 * for each install, so a test changes it with writeConfig before calling install.
 */
#include "setupfixture.h"

#include "installer/setuprun.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

SetupFixture::SetupFixture()
{
    // The medium and machine paths end in a slash because file names are appended to them
    // directly.
    source = m_tmp.path() + QStringLiteral("/medium/");
    machine = m_tmp.path() + QStringLiteral("/machine/");
    // Only named here, not created, so a test begins with nothing installed.
    destination = m_tmp.path() + QStringLiteral("/install/Quillon");
    QDir().mkpath(source);
    QDir().mkpath(machine);

    env.sourceFolder = source;
    env.registryFolder = registryFolder();
    env.applicationsFolder = machine + QStringLiteral("applications");
    env.mimeFolder = machine + QStringLiteral("mime");
    env.programFilesFolder = machine + QStringLiteral("opt");
    env.setupProgram = source + QStringLiteral("quillon-setup");
    env.sharedGroup = QStringLiteral("users");
    // The callbacks keep a pointer to this fixture, so it has to stay in place for as long as the
    // environment or a copy of it is in use.
    env.openDocument = [this](const QString &path) { opened << path; };
    env.refreshFileTypes = [this](const QString &folder) { fileTypeRefreshes << folder; };
    env.setBusy = [this](bool on) { busy << on; };

    write(env.setupProgram, "#!/bin/sh\n");
    QFile::setPermissions(env.setupProgram, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    write(source + QStringLiteral("Quillon.reg"), "licensed to the test");
    write(source + QStringLiteral("ReadMe.txt"), "read me");
    writeArchive(QStringLiteral("main.zip"), mainArchiveEntries());
    writeConfig();
}

QList<TestEntry> SetupFixture::mainArchiveEntries()
{
    TestEntry program = TestEntry::file(QStringLiteral("quillon"), "#!/bin/sh\necho quillon\n");
    program.permissions = 0755;
    return {program, TestEntry::file(QStringLiteral("Data/Users.Dat"), "users"),
            TestEntry::file(QStringLiteral("Help.txt"), "help")};
}

// To replace a standard setting, name its key in `without` and pass the new line in `settings`;
// otherwise the key stands in the file twice. The part before the first = has to match exactly:
// "ZipName" drops "ZipName=main.zip". The settings have to come before the [Icons] line to belong
// to [Settings].
bool SetupFixture::writeConfig(const QStringList &settings, const QStringList &icons, const QStringList &without)
{
    QStringList lines{QStringLiteral("[Settings]")};
    const QStringList standard{QStringLiteral("AppName=Quillon"), QStringLiteral("Version=1.0"),
                               QStringLiteral("InstallPath=Quillon"), QStringLiteral("RegFile=Quillon.reg"),
                               QStringLiteral("ZipName=main.zip"), QStringLiteral("ReadMe=ReadMe.txt")};
    for (const QString &line : standard)
        if (!without.contains(line.section(u'=', 0, 0)))
            lines << line;
    lines << settings << QStringLiteral("[Icons]") << icons;
    return write(source + QStringLiteral("Setup.Cfg"), lines.join(u'\n').toUtf8() + '\n');
}

SetupConfig SetupFixture::config() const
{
    return SetupConfig::read(env.sourceFolder, env.programFilesFolder);
}

// The first message is answered with Ok and later ones in the order given. True means more than a
// finished run: a failure noted by the answers, or an answer nobody asked for, also gives false.
bool SetupFixture::install(ScriptedUserInteraction &ui, const QStringList &arguments,
                           const QList<UserInteraction::Answer> &laterAnswers, int *count)
{
    ui.setAcknowledgeNotices(true);
    ui.answerMessage(UserInteraction::Answer::Ok);
    for (UserInteraction::Answer answer : laterAnswers)
        ui.answerMessage(answer);
    // Has to exist before the run starts and lasts until the return, so all its questions reach
    // the scripted answers.
    UserInteractionScope scope(ui);
    SetupRun run(config(), env);
    const bool finished = run.install(destination, arguments) == SetupRun::Outcome::Finished;
    // Filled in even when the run did not finish, so a test can see how far it came.
    if (count)
        *count = run.count();
    return finished && ui.failures().isEmpty() && ui.pendingAnswers() == 0;
}

bool SetupFixture::writeArchive(const QString &name, const QList<TestEntry> &entries) const
{
    return WriteTestArchive(source + name, entries);
}

QStringList SetupFixture::filesBelow(const QString &folder)
{
    QStringList list;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        list << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the list is sorted to be comparable with a fixed one.
    list.sort();
    return list;
}

QByteArray SetupFixture::read(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that can't be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool SetupFixture::write(const QString &path, const QByteArray &data, qint64 secondsSinceEpoch)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // The flush comes before the time is set, as data written out later would change the
    // modification time again. A time of 0 leaves the file's own time alone.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size() || !f.flush())
        return false;
    return !secondsSinceEpoch
        || f.setFileTime(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch), QFileDevice::FileModificationTime);
}
