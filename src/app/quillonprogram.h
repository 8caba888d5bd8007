#pragma once

#include "config.h"
#include "designerdialogregistry.h"

#include "core/dialogplugins.h"

#include "widgets/settings/designersettings.h"

#include <QString>

#include <memory>

class DialogPlacement;
class TDataModule1;
class TReportDesignerDialog;
class TReportPrinterDialog;
class TerminationSignals;
class UserInteraction;

// How the program is started: by main() with the defaults, by a test with its own
// program folder and a scripted interaction.
struct QuillonProgramOptions {
    QString programFolder;                    // empty: the folder of the program file
    UserInteraction *interaction = nullptr;   // not owned; null: the Qt dialogs
    QString reportFile;                       // the report the designer opens; empty: a new one
    QString recoveryFolder;                   // empty: the user's data folder
    // The designer keeps its recovery copies when the process is told to end; a test
    // program keeps its runner's own handlers.
    bool keepRecoveryOnTermination = true;
};

// The whole program, assembled once: the classes of report files registered, the
// function libraries loaded, the user-interaction service, every dialog and hook, the
// program's identity (see programidentity.h), the data location from "Orvex.Ini" and
// the language file named by "VARAZERA.INI" (set before any window translates itself).
//
// It owns what the process-wide services point at: destroying it takes every service
// and hook back to its empty state, so a test can build the program twice. One program
// at a time.
class QuillonProgram
{
public:
    explicit QuillonProgram(const QuillonProgramOptions &options = {});
    ~QuillonProgram();
    QuillonProgram(const QuillonProgram &) = delete;
    QuillonProgram &operator=(const QuillonProgram &) = delete;

    // The program folder, with a trailing separator.
    QString programFolder() const;
    const TConfig &config() const { return m_config; }
    // The designer ini file's values as they were at start.
    const DesignerSettings &startSettings() const { return m_settings; }
    DesignerDialogRegistry &dialogs() { return m_dialogs; }
    UserInteraction &interaction() const { return *m_interaction; }

    // The data module's designer dialog as the program sets it: the database and
    // session of the program's identity, scripts on, the user's rights, undo and
    // backups, the "Reports" folders, the data location trusted.
    void configure(TReportDesignerDialog &dialog, const TDataModule1 &module) const;
    // The print window's component as the program sets it: the same database, session
    // and scripts.
    void configure(TReportPrinterDialog &dialog) const;

    // Runs the program: the data module opens the database, logs the user in, runs the
    // designer modally and, once it is closed, logs the user out. The exit code.
    int run();

private:
    std::unique_ptr<UserInteraction> m_ownInteraction;
    UserInteraction *m_interaction = nullptr;
    UserInteraction *m_previousInteraction = nullptr;
    QString m_previousTitle;
    TConfig m_config;
    DesignerSettings m_settings;
    DialogPlugins m_plugins;
    DialogPlugins *m_previousPlugins = nullptr;
    DesignerDialogRegistry m_dialogs;
    std::unique_ptr<TerminationSignals> m_terminationSignals;
    // Every dialog the program shows opens centred over its owner (see DialogPlacement).
    std::unique_ptr<DialogPlacement> m_dialogPlacement;
};
