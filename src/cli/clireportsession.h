#pragma once

#include "core/component.h"
#include "core/form.h"
#include "platform/userinteraction.h"

#include <QStringList>

class TDesignQuickReport;
class TQRDLoader;

// What the report file commands install while they run: messages are kept (to be printed
// as one line each by the command) and every question is cancelled, since nobody is there
// to answer.
class CollectedMessages final : public UserInteraction
{
public:
    QStringList texts;

    Answer message(Kind, const QString &text, Buttons, const QString &) override
    {
        texts.append(text);
        return Answer::Cancel;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseFolder(const QString &, const QString &) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &) override { return {}; }
    std::optional<qint32> chooseColor(qint32) override { return {}; }
};

// The set-up the report file commands share: a form whose first component is the report
// loader (named and with the message catalogue as in the designer, so that the report
// and its elements find it), messages collected while the session lasts, and --data
// standing for the program's database "Tavora".
class CliReportSession
{
public:
    static const QString kProgramDatabase;

    // `data`: a folder or server URL, or empty to leave "Tavora" unset.
    explicit CliReportSession(const QString &data);
    CliReportSession(const CliReportSession &) = delete;
    CliReportSession &operator=(const CliReportSession &) = delete;

    // Loads a report file with its datasets into a report named "QuickReport" (made
    // when the form has none yet). False with "FILE: <the catalogue's message> (byte
    // offset N: reason)" in *error. After a load, the component stream's faults that it
    // stepped over are the first messages.
    bool load(const QString &file, QString *error);
    TDesignQuickReport *report() const;
    // The messages shown since the last call, oldest first.
    QStringList takeMessages();

    // The members are made in this order and go in the reverse: the messages outlive
    // everything that may show one, the databases go before the datasets that use them.
    CollectedMessages messages;

private:
    UserInteractionScope m_scope{messages};

public:
    Form form;
    TQRDLoader *const loader;

private:
    Component m_databases;
};
