#pragma once

// The scripted user-interaction double, installed as the service for as long as the
// object lives:
//
//   ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
//   ... the code under test shows an error box ...
//   QCOMPARE(ui->messageTexts(), QStringList{"Error in report file!"});

#include "platform/scripteduserinteraction.h"

class ScriptedBoxes
{
public:
    // Notices (information and error boxes with only OK) take an answer from the queue
    // like any question, or are acknowledged without one (still recorded).
    enum Notices { QueuedAnswers, AcknowledgeNotices };

    explicit ScriptedBoxes(Notices notices = QueuedAnswers) { m_double.setAcknowledgeNotices(notices == AcknowledgeNotices); }
    ScriptedBoxes(const ScriptedBoxes &) = delete;
    ScriptedBoxes &operator=(const ScriptedBoxes &) = delete;

    ScriptedUserInteraction *operator->() { return &m_double; }
    ScriptedUserInteraction &operator*() { return m_double; }

private:
    ScriptedUserInteraction m_double;
    UserInteractionScope m_scope{m_double};
};
