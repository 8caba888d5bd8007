#pragma once

// The program as main() assembles it, in a temporary program folder of its own, for every
// test of a window, the designer or a journey:
//
//   ProgramFixture program;                          // demo data, no ini files
//   ProgramFixture program(ProgramFolderContents().onBackend("postgres").inLanguage("Deutsch.lng"));
//   program.ui()->queueAnswer(...);                  // every box the program asks
//   TReportDesignerForm *window = program.designerWindow();
//
// The folder holds what an installed program has beside it: "Orvex.Ini" naming the data
// location, "VARAZERA.INI" with the given lines, the shipped language file in
// "Languages", the demo database (a "Data" folder, or a schema on the test server) and a
// "Reports" folder. Destroying the fixture takes every service back, so a test program may
// build the program again.

#include "app/datamodule.h"
#include "data/database.h"
#include "data/table.h"
#include "app/programidentity.h"
#include "app/quillonprogram.h"
#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/designerreport.h"
#include "designer/mainwindow/reportdesignerdialog.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "platform/scripteduserinteraction.h"

#include "testlocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <tuple>
#include <memory>

struct ProgramFolderContents {
    QString backend = QStringLiteral("sqlite");   // "sqlite" or "postgres" (QUILLON_TEST_PG_URL)
    QString designerIni;                          // the text of "VARAZERA.INI"; empty: no file
    QString languageFile;                         // a shipped language file to name in it
    int bookings = 30;                            // rows of the demo database
    int archived = 4;
    int recurring = 2;

    ProgramFolderContents &onBackend(const QString &name) { backend = name; return *this; }
    ProgramFolderContents &withDesignerIni(const QString &text) { designerIni = text; return *this; }
    ProgramFolderContents &inLanguage(const QString &fileName) { languageFile = fileName; return *this; }
    ProgramFolderContents &withBookings(int count) { bookings = count; return *this; }
    ProgramFolderContents &withDemo(int bookingRows, int archivedRows, int recurringRows)
    {
        bookings = bookingRows;
        archived = archivedRows;
        recurring = recurringRows;
        return *this;
    }
};

// A designer window of its own, built by a designer dialog that the program configures:
// for tests that open a report in a second window, or end one window and start the next
// over the same folder. Used like a pointer to the window; destroying it ends the window.
class DesignerWindow
{
public:
    DesignerWindow() = default;
    explicit DesignerWindow(std::unique_ptr<TReportDesignerDialog> dialog) : m_dialog(std::move(dialog)) {}
    TReportDesignerForm *get() const { return m_dialog ? m_dialog->Form() : nullptr; }
    TReportDesignerForm *operator->() const { return get(); }
    TReportDesignerForm &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    TReportDesignerDialog &dialog() const { return *m_dialog; }
    void reset() { m_dialog.reset(); }

private:
    std::unique_ptr<TReportDesignerDialog> m_dialog;
};

class ProgramFixture
{
public:
    explicit ProgramFixture(const ProgramFolderContents &contents = {}) : m_contents(contents)
    {
        m_ui.setAcknowledgeNotices(true);
        m_location = demoLocation(contents);
        const QDir folder(m_folder.path());
        folder.mkpath(QStringLiteral("Reports"));
        folder.mkpath(QStringLiteral("Languages"));
        const QString languages = qEnvironmentVariable("QUILLON_SOURCE_DIR") + QStringLiteral("/languages");
        for (const QString &name : QDir(languages).entryList({QStringLiteral("*.lng")}, QDir::Files))
            QFile::copy(languages + u'/' + name, folder.filePath(QStringLiteral("Languages/") + name));
        if (available()) {
            writeFile(QStringLiteral("Orvex.Ini"), QStringLiteral("[Options]\nDefaultDataLocation=0\nDataPath=%1\n")
                                                       .arg(m_location->location()));
        }
        QString ini = contents.designerIni;
        if (!contents.languageFile.isEmpty()) {
            // Into the first [General]: a second section of that name is never read.
            const QString line = QStringLiteral("Languagefile=%1\n").arg(filePath(QStringLiteral("Languages/") + contents.languageFile));
            const qsizetype general = ini.indexOf(QLatin1String("[General]\n"), 0, Qt::CaseInsensitive);
            if (general >= 0)
                ini.insert(general + 10, line);
            else
                ini.prepend(QStringLiteral("[General]\n") + line);
        }
        if (!ini.isEmpty())
            writeFile(QStringLiteral("VARAZERA.INI"), ini);
        start();
    }
    ~ProgramFixture() { stop(); }
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    // False when the backend is not configured here (see REQUIRE_PROGRAM).
    bool available() const { return m_location && m_location->available(); }
    QString why() const { return m_location ? m_location->why() : QStringLiteral("no location"); }
    bool isServer() const { return m_location && m_location->isServer(); }

    QuillonProgram &program() { return *m_program; }
    ScriptedUserInteraction *ui() { return &m_ui; }
    QString programFolder() const { return QDir(m_folder.path()).absolutePath() + u'/'; }
    QString filePath(const QString &name) const { return QDir(m_folder.path()).filePath(name); }
    QString dataLocation() const { return m_location ? m_location->location() : QString(); }

    // The program as a user starts it again: everything built anew over the same folder.
    void restart()
    {
        stop();
        start();
    }

    // The data module, connected to the program's database as at start (the user is not
    // logged in and no designer runs).
    TDataModule1 &dataModule()
    {
        if (!m_module) {
            m_module = std::make_unique<TDataModule1>();
            m_module->ConnectToDB();
        }
        return *m_module;
    }

    // The designer dialog of the data module as the program configures it, its window
    // built and its settings applied, not shown.
    TReportDesignerDialog &designerDialog()
    {
        if (!m_dialog)
            m_dialog = makeDesignerDialog(&dataModule());
        return *m_dialog;
    }
    TReportDesignerForm *designerWindow() { return designerDialog().Form(); }
    // A further designer window over the same program folder, as the program builds it.
    DesignerWindow newDesignerWindow()
    {
        // No owner: the data module holds one component of the dialog's name.
        return DesignerWindow(makeDesignerDialog(nullptr));
    }
    DesignerReport *document() { return designerDialog().Loader(); }
    TQRepDesigner *designer() { return document()->designer(); }

    void writeFile(const QString &name, const QString &text) const
    {
        QFile file(filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toLatin1());
    }
    QString readFile(const QString &name) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

private:
    std::unique_ptr<TReportDesignerDialog> makeDesignerDialog(Component *owner)
    {
        auto dialog = std::make_unique<TReportDesignerDialog>(owner);
        m_program->configure(*dialog, dataModule());
        dialog->setRecoveryFolder(filePath(QStringLiteral("recovery")));
        dialog->CreateDesignerForm();
        return dialog;
    }

    // A fresh location with the demo database. Folders are copies of one made once per
    // test program, so that a fixture per test stays cheap.
    static std::unique_ptr<TestLocation> demoLocation(const ProgramFolderContents &c)
    {
        if (c.backend != QLatin1String("sqlite"))
            return TestLocation::withDemo(c.backend, c.bookings, c.archived, c.recurring);
        static std::map<std::tuple<int, int, int>, std::unique_ptr<TestLocation>> made;
        std::unique_ptr<TestLocation> &original = made[{c.bookings, c.archived, c.recurring}];
        if (!original)
            original = TestLocation::withDemo(c.backend, c.bookings, c.archived, c.recurring);
        auto copy = std::make_unique<TestLocation>(c.backend);
        const QDir from(original->location());
        for (const QString &name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name), QDir(copy->location()).filePath(name));
        return copy;
    }

    void start()
    {
        QuillonProgramOptions options;
        options.programFolder = m_folder.path();
        options.interaction = &m_ui;
        options.recoveryFolder = filePath(QStringLiteral("recovery"));
        options.keepRecoveryOnTermination = false;   // the test runner's handlers stay
        m_program = std::make_unique<QuillonProgram>(options);
    }
    void stop()
    {
        m_dialog.reset();
        m_module.reset();
        m_program.reset();
    }

    ProgramFolderContents m_contents;
    QTemporaryDir m_folder;
    std::unique_ptr<TestLocation> m_location;
    ScriptedUserInteraction m_ui;
    std::unique_ptr<QuillonProgram> m_program;
    std::unique_ptr<TDataModule1> m_module;
    std::unique_ptr<TReportDesignerDialog> m_dialog;
};

// Skips (locally) or fails (in CI) when the fixture's backend is not available.
#define REQUIRE_PROGRAM(fixture)                                                     \
    do {                                                                             \
        if (!(fixture).available()) {                                                \
            if (TestLocation::serverRequired())                                      \
                QFAIL(qPrintable((fixture).why()));                                  \
            QSKIP(qPrintable((fixture).why()));                                      \
        }                                                                            \
    } while (false)
