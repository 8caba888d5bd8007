/*
 * Runs the built command-line tool as a child process and checks its exit code and both output
 * streams. Most tests pass an argument list to cli(), which waits for the end and returns a
 * Result; those that send signals or need their own environment drive a QProcess themselves.
 * Scripts reach the tool as numbered files in a temporary folder that the test object owns. Across
 * the tables, wrong usage such as an unknown command or option exits with 2, a failed script or a
 * refused wizard-sql request with 1, and a script past its time limit with 124.
 */
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// The command-line tool as a user runs it: exit codes, standard output, standard error.
class tst_CliCommands : public QObject
{
    Q_OBJECT

private:
    // `code` is the tool's exit code, or -1 when cli() saw no regular finish in time; no test
    // expects -1, so such a run fails its comparison.
    struct Result {
        int code;
        QString out;
        QString err;
    };
    static Result cli(const QStringList &args)
    {
        // The arguments go to the program as a list without a shell, so quotes, spaces and leading
        // dashes in a row arrive unchanged.
        QProcess p;
        p.start(QStringLiteral(QUILLON_CLI), args);
        // False also covers a program that could not be started. On this early return the QProcess
        // destructor kills a child that is still running.
        if (!p.waitForFinished(60000))
            return {-1, {}, QStringLiteral("timed out")};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QTemporaryDir m_dir;
    QString writeScript(const QByteArray &text)
    {
        // The counter never goes back, so each call gets a new name (s0.txt, s1.txt and so on) and
        // no test overwrites another's script.
        const QString path = m_dir.filePath(QStringLiteral("s%1.txt").arg(m_count++));
        QFile f(path);
        // Opened without the Text flag, so the \r\n line ends of the scripts are written as they
        // stand. The file is closed when `f` goes out of scope, before the caller starts the tool.
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
    int m_count = 0;

private Q_SLOTS:
    void versionAndHelp();
    void versionIsOneAnswer();
    void unknownCommand();
    void helpPerCommand_data();
    void helpPerCommand();
    void unknownOptionEverywhere_data();
    void unknownOptionEverywhere();
    void valuesWithALeadingDash_data();
    void valuesWithALeadingDash();
    void wizardSql_data();
    void wizardSql();
    void wizardSqlErrors_data();
    void wizardSqlErrors();
    void script_data();
    void script();
    void scriptStopsOnSignal_data();
    void scriptStopsOnSignal();
    void killedRunsLeaveNoFolders();
};

void tst_CliCommands::versionAndHelp()
{
    const Result v = cli({"--version"});
    QCOMPARE(v.code, 0);
    // Only the start of the line is compared, so a new version number does not break the test.
    QVERIFY(v.out.startsWith(QLatin1String("quillon-cli ")));
    const Result h = cli({"--help"});
    QCOMPARE(h.code, 0);
    QVERIFY(h.out.contains(QLatin1String("wizard-sql")));
    QVERIFY(h.out.contains(QLatin1String("script FILE")));
}

// Expect: "--version", "-v" and the version command print the same line.
void tst_CliCommands::versionIsOneAnswer()
{
    const Result v = cli({"--version"});
    QCOMPARE(cli({"-v"}).out, v.out);
    const Result c = cli({"version"});
    QCOMPARE(c.code, 0);
    QCOMPARE(c.out, v.out);
}

namespace {
// Feeds both helpPerCommand() and unknownOptionEverywhere(); a command added to the tool is
// covered by them only once it is listed here.
const char *const kCommands[] = {"demo-data", "dump", "dump-stream", "eval", "render", "render-demo",
                                 "render-elements-demo", "save-demo", "script", "validate", "version", "wizard-sql"};
}

void tst_CliCommands::helpPerCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");   // one the help must name; empty for none
    // A command that is missing here, such as "dump", gets an empty string from value(), and the
    // test then skips the check for an option.
    const QHash<QString, QString> options{{"eval", "--data"},      {"render", "--param"},     {"render-demo", "--pdf"},
                                          {"save-demo", "--repeat"}, {"script", "--answer"}, {"validate", "--data"},
                                          {"wizard-sql", "--cond"}};
    for (const char *command : kCommands)
        QTest::newRow(command) << command << options.value(QLatin1String(command));
}

// Expect: every command answers --help with its own usage line and its options, exit 0,
// and does nothing else.
void tst_CliCommands::helpPerCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    const Result r = cli({command, "--help"});
    QCOMPARE(r.code, 0);
    // Help that was asked for belongs on standard output; standard error must stay empty.
    QCOMPARE(r.err, QString());
    QVERIFY2(r.out.startsWith(QStringLiteral("usage: quillon-cli %1").arg(command)), qPrintable(r.out));
    QVERIFY2(r.out.contains(QLatin1String("--help")), qPrintable(r.out));
    if (!option.isEmpty())
        QVERIFY2(r.out.contains(option), qPrintable(r.out));
}

void tst_CliCommands::unknownOptionEverywhere_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : kCommands)
        QTest::newRow(command) << command;
}

// Expect: an option a command does not know gets the same two lines from every command,
// exit 2, and nothing on standard output.
void tst_CliCommands::unknownOptionEverywhere()
{
    QFETCH(QString, command);
    // The extra "x" could be reported as a stray argument; the message must name the option
    // instead.
    const Result r = cli({command, "--frobnicate", "x"});
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QStringLiteral("quillon-cli: unknown option '--frobnicate'\nusage: quillon-cli %1").arg(command)),
             qPrintable(r.err));
    // Two line ends mean exactly the message and the usage line, with no full help text after
    // them.
    QCOMPARE(r.err.count(u'\n'), 2);
}

void tst_CliCommands::valuesWithALeadingDash_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("negative expression") << QStringList{"eval", "-2 * 3"} << "integer:-6\n";
    QTest::newRow("negative number") << QStringList{"eval", "-7"} << "integer:-7\n";
    // Everything after "--" is a value, so the expression reaches eval whole: -(1 + 1) gives -2.
    QTest::newRow("after the end of options") << QStringList{"eval", "--", "-(1 + 1)"} << "integer:-2\n";
    // The four values after --cond are column, operator code, a second code and the value. Here
    // operator 1 gives ">", and with 3 as the second code the value -5 stands unquoted in the SQL.
    QTest::newRow("negative condition value")
        << QStringList{"wizard-sql", "--table", "t.DAT", "--cond", "Guests", "1", "3", "-5"}
        << "SELECT * FROM 't.DAT' Q1\nWHERE (Q1.'Guests' > -5)\n";
}

// Expect: an argument that starts with one dash is a value (a negative number, an
// expression), never taken for an option.
void tst_CliCommands::valuesWithALeadingDash()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const Result r = cli(args);
    QCOMPARE(r.err, QString());
    // Standard error is compared before the exit code, so a failing row shows the tool's own
    // message first.
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, out);
}

void tst_CliCommands::unknownCommand()
{
    const Result r = cli({"frobnicate"});
    QCOMPARE(r.code, 2);   // wrong usage, as for every command
    QVERIFY(r.err.contains(QLatin1String("unknown command 'frobnicate'")));
}

void tst_CliCommands::wizardSql_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    // Operator 0 gives "=" and 1 gives ">". The value after code 1 is quoted ('A1'), the one after
    // code 3 is not (5). --or joins the condition that follows it, and the dash in "-Start" sorts
    // descending.
    QTest::newRow("worked example")
        << QStringList{"--table", "bookings.DAT", "--cond", "Room", "0", "1", "A1", "--or", "--cond", "Guests", "1", "3", "5",
                       "--order", "-Start"}
        << "SELECT * FROM 'bookings.DAT' Q1\nWHERE (Q1.'Room' = 'A1')\n   OR (Q1.'Guests' > 5)\nORDER BY Q1.'Start' DESC\n";
    // The C++ literal "a\\0m" passes a backslash and a zero between the two limits, since an
    // argument cannot carry a real NUL. With --ci the column is wrapped in UPPER and the limits
    // become 'A' and 'M'.
    QTest::newRow("access, between and case-insensitive")
        << QStringList{"--table", "t.DAT", "--delimiters", "delAccess", "--ci", "--cond", "Name", "6", "1", "a\\0m"}
        << "SELECT * FROM [t.DAT] Q1\nWHERE (UPPER(Q1.[Name]) BETWEEN 'A' AND 'M')\n";
    // The value is spelled like the column, yet it must come out in single quotes as text, while
    // table and column names take the double quotes.
    QTest::newRow("value naming a column under double quotes")
        << QStringList{"--table", "t.DAT", "--delimiters", "delDoubleQuotes", "--cond", "Room", "0", "1", "Room"}
        << "SELECT * FROM \"t.DAT\" Q1\nWHERE (Q1.\"Room\" = 'Room')\n";
    // The single quote inside the value is doubled, so the text up to the closing quote remains
    // one SQL string.
    QTest::newRow("hostile value stays a value")
        << QStringList{"--table", "t.DAT", "--cond", "Name", "0", "1", "x'; DROP TABLE t; --"}
        << "SELECT * FROM 't.DAT' Q1\nWHERE (Q1.'Name' = 'x''; DROP TABLE t; --')\n";
}

void tst_CliCommands::wizardSql()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const Result r = cli(QStringList{"wizard-sql"} + args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, out);
}

void tst_CliCommands::wizardSqlErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no table") << QStringList{"--cond", "a", "0", "1", "x"} << "--table is required";
    QTest::newRow("bad operator") << QStringList{"--table", "t", "--cond", "a", "11", "1", "x"} << "unknown operator code '11'";
    QTest::newRow("bad delimiters") << QStringList{"--table", "t", "--delimiters", "delNone"} << "unknown delimiter type 'delNone'";
    // --or applies to a later --cond; with none after it, the command refuses instead of ignoring
    // the option.
    QTest::newRow("dangling --or") << QStringList{"--table", "t", "--or"} << "--or and --ci go before a --cond";
    // Two values follow --cond where four are needed, and the message names --cond itself, not the
    // values after it.
    QTest::newRow("cut condition") << QStringList{"--table", "t", "--cond", "a", "0"} << "unexpected argument '--cond'";
}

void tst_CliCommands::wizardSqlErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Result r = cli(QStringList{"wizard-sql"} + args);
    // These rows exit with 1, unlike the unknown option, which exits with 2.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // One line end: the message comes alone, without the usage line that an unknown option brings.
    QCOMPARE(r.err.count(u'\n'), 1);
}

void tst_CliCommands::script_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");   // a part of standard error
    // The variable starts at 0 and grows by one per pass; at 4 BREAKLOOP leaves the loop and the
    // script returns integer:4.
    QTest::newRow("running total in a variable")
        << QByteArray("[QuickReport.BeforePrint]\r\nSETVAR('n', 0)\r\nLOOP\r\nSETVAR('n', GETVAR('n') + 1)\r\n"
                      "IF (GETVAR('n') = 4)\r\nBREAKLOOP\r\nENDIF\r\nENDLOOP\r\nRETURN(GETVAR('n'))\r\n")
        << QStringList{} << 0 << "integer:4\n" << "";
    QTest::newRow("box answered")
        << QByteArray("[Detail.BeforePrint]\r\nRETURN(YESNOBOX('Print it?'))\r\n")
        << QStringList{"--answer", "no"} << 0 << "boolean:False\n" << "";
    // The answer is stored under the name given as the third argument, 'v', and "12x" comes back
    // as text.
    QTest::newRow("input box answered")
        << QByteArray("[Detail.BeforePrint]\r\nINPUTBOX('T', 'Value:', 'v')\r\nRETURN(GETVAR('v'))\r\n")
        << QStringList{"--answer", "text=12x"} << 0 << "text:12x\n" << "";
    // Without an --answer the run must not wait for a user: it exits with 1 and quotes the
    // question.
    QTest::newRow("box without answer fails")
        << QByteArray("[Detail.BeforePrint]\r\nOKCANCELBOX('Go on?')\r\n")
        << QStringList{} << 1 << "" << "the script asked \"Go on?\"";
    QTest::newRow("script error to standard error")
        << QByteArray("[Detail.BeforePrint]\r\nENDIF\r\n")
        << QStringList{} << 1 << "error:\n" << "Script error on line 1: ENDIF without IF";
    // The script cannot end by itself, so without a working limit cli() would give up after 60
    // seconds and return -1 instead of 124.
    QTest::newRow("endless loop stops at the time limit")
        << QByteArray("[Detail.BeforePrint]\r\nLOOP\r\nSETVAR('n', 1)\r\nENDLOOP\r\n")
        << QStringList{"--timeout", "1"} << 124 << "" << "quillon-cli: Script stopped after";
    QTest::newRow("time limit names itself")
        << QByteArray("[Detail.BeforePrint]\r\nLOOP\r\nSETVAR('n', 2)\r\nENDLOOP\r\n")
        << QStringList{"--timeout", "1"} << 124 << "" << "(time limit of 1 s)";
    // The counterpart to the endless loops: a limit that is set but not reached changes neither
    // exit code nor output.
    QTest::newRow("a script within the limit is not stopped")
        << QByteArray("[Detail.BeforePrint]\r\nRETURN(1)\r\n") << QStringList{"--timeout", "30"} << 0 << "integer:1\n" << "";
    // A limit that cannot be used is refused with exit 2 and no output, so the script's RETURN(1)
    // never shows.
    QTest::newRow("time limit that is no number")
        << QByteArray("[Detail.BeforePrint]\r\nRETURN(1)\r\n") << QStringList{"--timeout", "soon"} << 2 << "" << "--timeout";
    QTest::newRow("negative time limit")
        << QByteArray("[Detail.BeforePrint]\r\nRETURN(1)\r\n") << QStringList{"--timeout", "-5"} << 2 << "" << "--timeout";
    // A missing section is no failure of the run: the exit code is 0, although standard output
    // reads "error:".
    QTest::newRow("no section for the component")
        << QByteArray("[Other.BeforePrint]\r\nRETURN(1)\r\n") << QStringList{"--component", "Detail"} << 0 << "error:\n" << "";
}

void tst_CliCommands::script()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const QString path = writeScript(script);
    // The component is the first section's unless the row names another.
    QString component = script.mid(1, script.indexOf('.') - 1);
    // By now `component` holds the text between the bracket and the first dot: in
    // "[Detail.BeforePrint]" the dot is at index 7, so mid(1, 6) gives "Detail". A row's own
    // --component must come first in its options; the pair is taken out so that it is not passed
    // twice.
    if (options.size() >= 2 && options.first() == QLatin1String("--component")) {
        component = options.at(1);
        options.remove(0, 2);
    }
    const Result r = cli(QStringList{"script", path, "--component", component, "--event", "BeforePrint"} + options);
    QCOMPARE(r.code, code);
    QCOMPARE(r.out, out);
    // A row with an empty `err` checks nothing here, because every string contains the empty one.
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
}

// Expect: Ctrl+C (SIGINT) and SIGTERM stop an endless script with the message and a
// non-zero exit (128 + the signal), instead of ending it silently.
void tst_CliCommands::scriptStopsOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("cause");
    QTest::newRow("Ctrl+C") << int(SIGINT) << "(interrupted)";
    QTest::newRow("SIGTERM") << int(SIGTERM) << "(terminated)";
}

void tst_CliCommands::scriptStopsOnSignal()
{
    QFETCH(int, signal);
    QFETCH(QString, cause);
    const QString path = writeScript("[Detail.BeforePrint]\r\nLOOP\r\nSETVAR('n', 1)\r\nENDLOOP\r\n");
    QProcess p;
    // The 0 keeps a time limit from ending the loop first; the cause in the message must be the
    // signal.
    p.start(QStringLiteral(QUILLON_CLI), {"script", path, "--component", "Detail", "--event", "BeforePrint",
                                          "--timeout", "0"});
    QVERIFY(p.waitForStarted());
    // Give the program time to reach the script; the signal must find it looping.
    QTest::qWait(1500);
    // If the tool had already ended, processId() would be 0, and kill() with 0 signals the whole
    // process group of the test.
    QCOMPARE(p.state(), QProcess::Running);
    ::kill(pid_t(p.processId()), signal);
    QVERIFY(p.waitForFinished(30000));
    // NormalExit shows that the tool handled the signal and left by itself; a process ended by the
    // signal's default action would be a CrashExit.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // SIGINT is 2 and SIGTERM 15, so the expected codes are 130 and 143.
    QCOMPARE(p.exitCode(), 128 + signal);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(QLatin1String("quillon-cli: Script stopped after")) && err.contains(cause), qPrintable(err));
}

// Expect: a run killed outright leaves its private folder in the temporary folder; the
// next run removes it, and a run that ends leaves nothing.
void tst_CliCommands::killedRunsLeaveNoFolders()
{
    // A temporary folder of its own lets the test count what is left there without meeting the
    // folders of other programs.
    QTemporaryDir temp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    // Removed so that the tool cannot use the session's runtime folder, where this test does not
    // look.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QDir tempFolder(temp.path());
    const QString path = writeScript("[Detail.BeforePrint]\r\nLOOP\r\nSETVAR('n', 1)\r\nENDLOOP\r\n");
    QProcess killed;
    killed.setProcessEnvironment(env);
    killed.start(QStringLiteral(QUILLON_CLI), {"script", path, "--component", "Detail", "--event", "BeforePrint",
                                               "--timeout", "0"});
    QVERIFY(killed.waitForStarted());
    // Waits until the run has made its folder; killed any earlier, it would leave nothing for the
    // next run to remove.
    QTRY_VERIFY_WITH_TIMEOUT(!tempFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(), 10000);
    ::kill(pid_t(killed.processId()), SIGKILL);
    QVERIFY(killed.waitForFinished(10000));
    const QStringList left = tempFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // SIGKILL cannot be caught, so the run had no chance to tidy up and its one folder must still
    // be there.
    QCOMPARE(left.size(), 1);
    QVERIFY2(left.first().startsWith(QLatin1String("quillon-cli-run-")), qPrintable(left.first()));

    QProcess next;
    next.setProcessEnvironment(env);
    // Even a command as short as "version" has to remove what the killed run left.
    next.start(QStringLiteral(QUILLON_CLI), {"version"});
    QVERIFY(next.waitForFinished(60000));
    QCOMPARE(next.exitCode(), 0);
    // An empty list proves two things at once: the old folder is gone, and this run has left none
    // of its own.
    QCOMPARE(tempFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

// A core application is enough to run child processes, so these tests need no display.
QTEST_GUILESS_MAIN(tst_CliCommands)
#include "tst_clicommands.moc"
