/*
 * Builds the whole program through the fixture and compares what it has set up with the expected
 * identity, rights, dialogs and services. The checks read the designer engine's properties and the
 * global accessors, such as designerDialogs(), Config() and userInteraction(), which the program
 * fills while it is alive. Because that state is shared by the process, the last test destroys one
 * program, checks that the accessors are back to their earlier state, and then builds another.
 */
#include "programfixture.h"

#include "app/config.h"
#include "core/classregistry.h"
#include "core/dialogplugins.h"
#include "data/session.h"
#include "datasetup/query/tablechooserhook.h"
#include "datasetup/querydialoghooks.h"
#include "designer/mainwindow/designerdialogs.h"
#include "elements/databasesettings.h"
#include "widgets/expressioneditor.h"
#include "widgets/language.h"

#include <QCoreApplication>

using Dialog = DesignerDialogs::Dialog;

// What the program sets when it is assembled, as a user's designer sees it; and that the
// assembly leaves nothing behind, so the program can be built again.
class tst_ProgramAssembly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void designerAsTheProgramSetsIt_data();
    void designerAsTheProgramSetsIt();
    void everyDialogOffered();
    void identityAndServices();
    void builtTwiceLeavesNothingBehind();
};

void tst_ProgramAssembly::designerAsTheProgramSetsIt_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("property");   // of the designer engine of the window
    QTest::addColumn<QVariant>("expected");
    // The same twelve expectations are repeated for both backends, which gives 24 rows.
    for (const QString &backend : {QStringLiteral("sqlite"), QStringLiteral("postgres")}) {
        auto row = [&](const char *what, const char *property, const QVariant &expected) {
            // The backend is part of the row's name, as in "sqlite: undo on", so the rows of the
            // two backends stay distinct in the test output.
            QTest::addRow("%s: %s", qPrintable(backend), what) << backend << QString::fromLatin1(property) << expected;
        };
        row("the report's session is the program's", "SessionName", QStringLiteral("TavoraRepSession"));
        row("the default database is the program's", "DefaultDatabaseName", QStringLiteral("Tavora"));
        row("reports keep single-quoted names", "delimiters", int(TQRDatabaseSettings::delSingleQuotes));
        row("SQL may be edited", "AllowSQLEdit", true);
        row("elements may be protected", "AllowBlockEdit", true);
        row("scripts may be edited", "ScriptEditByUser", true);
        row("no calculated fields without the ini's grant", "AllowNewCalcFields", false);
        row("queries anywhere", "QueriesOnlyInDBSetup", false);
        row("undo on", "UndoEnabled", true);
        row("a new element opens its dialog", "AutoEditAfterInsert", true);
        row("data fields sorted", "DatafieldsSorted", true);
        row("scripts run", "ScriptsEnabled", true);
    }
}

// Expect: the window a user gets holds the program's identity and rights.
void tst_ProgramAssembly::designerAsTheProgramSetsIt()
{
    QFETCH(QString, backend);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    ProgramFixture program(ProgramFolderContents().onBackend(backend));
    REQUIRE_PROGRAM(program);
    TQRepDesigner *engine = program.designer();
    QVariant actual;
    // Two of the names in the table are not read through the property system but through getters;
    // the rest go to QObject::property().
    if (property == QLatin1String("delimiters"))
        actual = int(engine->sqlSettingsObject()->delimiterType());
    else if (property == QLatin1String("ScriptsEnabled"))
        actual = engine->scriptsEnabled();
    else
        actual = engine->property(qPrintable(property));
    // property() gives an invalid QVariant for a name the engine does not have. Without this check
    // a misspelt name would show up below as an empty string, with no hint of which property was
    // meant.
    QVERIFY2(actual.isValid(), qPrintable(property));
    // Compared as text because the column mixes strings, integers and booleans; true becomes
    // "true" on both sides.
    QCOMPARE(actual.toString(), expected.toString());
}

// Looks the dialogs up twice, with the program's registry in place and with it taken out, to show
// that the hooks live in that registry and nowhere else.
void tst_ProgramAssembly::everyDialogOffered()
{
    ProgramFixture program;
    DesignerDialogs *dialogs = designerDialogs();
    QCOMPARE(dialogs, &program.program().dialogs());
    // ExpressionBuilder is not in this list; the expression editor is checked through its own
    // accessor after the loop.
    for (Dialog dialog : {Dialog::ElementProperties, Dialog::ReportOptions, Dialog::Datasets, Dialog::ReportWizard,
                          Dialog::Frame, Dialog::ScriptEditor})
        QVERIFY2(dialogs->offers(dialog), qPrintable(DesignerDialogs::displayName(dialog)));
    QVERIFY(expressionEditor());
    QVERIFY(queryTableChooser());
    QVERIFY(queryDialogHooks().newWizardQuery && queryDialogHooks().newTypedQuery);
    // All of them are entries of the program's one registry, not of the process.
    DialogPlugins *programs = setDialogPlugins(nullptr);
    // setDialogPlugins() returned the registry that was in place, which is kept here so that it
    // can be put back.
    QVERIFY(programs);
    QCOMPARE(designerDialogs(), nullptr);
    QVERIFY(!expressionEditor() && !queryTableChooser() && !queryDialogHooks().newWizardQuery);
    // Restored before the fixture is destroyed, and the lookups then find the same objects again.
    setDialogPlugins(programs);
    QCOMPARE(designerDialogs(), &program.program().dialogs());
    QVERIFY(programs->get<ExpressionEditor>() && programs->get<QueryTableChooser>());
}

void tst_ProgramAssembly::identityAndServices()
{
    ProgramFixture program;
    QCOMPARE(UserInteraction::applicationTitle(), QStringLiteral("Tavora Reporter"));
    // The cast makes both sides pointers to the same base type, so the addresses can be compared.
    QCOMPARE(&userInteraction(), static_cast<UserInteraction *>(program.ui()));
    // Both paths go through QDir so that a difference in spelling, such as a trailing slash, does
    // not matter.
    QCOMPARE(QDir(ExeFolder()).absolutePath(), QDir(program.programFolder()).absolutePath());
    QVERIFY(Config());
    QCOMPARE(Config()->DataPath, program.program().config().DataPath);
    QVERIFY(ClassRegistry::instance().create(QStringLiteral("TVARazeraLabel"), nullptr) != nullptr);
    // The data module opens the program's database in the program's session.
    TDataModule1 &module = program.dataModule();
    QCOMPARE(module.DBISAMDatabase1->sessionName(), ProgramIdentity::sessionName());
    QCOMPARE(module.DBISAMDatabase1->databaseName(), ProgramIdentity::databaseName());
    QVERIFY(module.tblBookings->active());
}

// Expect: destroying the program takes every hook away; a second one works as the first.
void tst_ProgramAssembly::builtTwiceLeavesNothingBehind()
{
    // Taken before any program exists in this test, as the address that must be back in place
    // afterwards.
    UserInteraction *before = &userInteraction();
    {
        // The inner block ends the program's life at its closing brace, so the checks after it see
        // the state left by the destructor. A language file is named so that there is a language
        // to be reset: fileName() ends with Deutsch.lng inside the block and must be empty after
        // it.
        ProgramFixture program(ProgramFolderContents().inLanguage(QStringLiteral("Deutsch.lng")));
        QVERIFY(Language::fileName().endsWith(QLatin1String("Deutsch.lng")));
        QVERIFY(program.designerWindow());
    }
    QCOMPARE(designerDialogs(), nullptr);
    QVERIFY(!expressionEditor());
    QVERIFY(!queryTableChooser());
    QVERIFY(!queryDialogHooks().newWizardQuery);
    QCOMPARE(Config(), nullptr);
    QCOMPARE(Language::fileName(), QString());
    QCOMPARE(&userInteraction(), before);

    // A second program in the same process must find its dialogs and session set up again,
    // although the first one has cleared them.
    ProgramFixture again;
    QVERIFY(designerDialogs() && designerDialogs()->offers(Dialog::Datasets));
    QCOMPARE(again.designer()->sessionName(), ProgramIdentity::sessionName());
}

QTEST_MAIN(tst_ProgramAssembly)
#include "tst_programassembly.moc"
