#include "platform/scripteduserinteraction.h"

#include <QTest>

class tst_UserInteraction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersInOrderAndRecords();
    void unexpectedQuestionFails();
    void wrongKindOfQuestionFails();
    void scopeRestoresPrevious();
    void acknowledgedNotices();
};

// Expect: questions are answered from the queue in order, and every one is recorded.
void tst_UserInteraction::answersInOrderAndRecords()
{
    ScriptedUserInteraction script;
    // The queue must match the order of the calls below. std::nullopt plays a cancelled input box,
    // which is different from an empty text.
    script.answerMessage(UserInteraction::Answer::Yes).answerInput(QStringLiteral("42")).answerInput(std::nullopt)
        .answerOpenFile(QStringLiteral("/tmp/a.QR2")).answerColor(255);
    // Declared after the script, so it is destroyed first and never leaves a destroyed script
    // installed.
    UserInteractionScope scope(script);
    QVERIFY(userInteraction().confirm(QStringLiteral("Delete?")));
    QCOMPARE(userInteraction().inputBox(QStringLiteral("T"), QStringLiteral("Value:"), QStringLiteral("1")), QStringLiteral("42"));
    QCOMPARE(userInteraction().inputBox(QStringLiteral("T"), QStringLiteral("Again:"), QString()), std::nullopt);
    QCOMPARE(userInteraction().chooseOpenFile(QString(), QStringLiteral("/tmp"), QStringLiteral("*.QR2")), QStringLiteral("/tmp/a.QR2"));
    QCOMPARE(userInteraction().chooseColor(0), 255);
    QCOMPARE(script.questions().size(), 5);
    QCOMPARE(script.questions().at(0).kind, UserInteraction::Kind::Confirmation);
    QCOMPARE(script.questions().at(0).buttons, UserInteraction::Buttons::YesNo);
    QCOMPARE(script.questions().at(1).defaultValue, QStringLiteral("1"));
    // Only message boxes count here; the prompts of the input boxes appear in questions() alone.
    QCOMPARE(script.messageTexts(), QStringList{QStringLiteral("Delete?")});
    QCOMPARE(script.pendingAnswers(), 0);
    QVERIFY(script.failures().isEmpty());
}

// Expect: a question nobody scripted is a failure, answered with the safe choice.
void tst_UserInteraction::unexpectedQuestionFails()
{
    ScriptedUserInteraction script;
    QStringList seen;
    script.setFailureHandler([&](const QString &why) { seen << why; });
    QCOMPARE(script.message(UserInteraction::Kind::Confirmation, QStringLiteral("Overwrite?"),
                            UserInteraction::Buttons::YesNo, QString()),
             UserInteraction::Answer::No);
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first().contains(QLatin1String("Overwrite?")));
}

// An input answer is queued but an error message is shown, so the mismatch counts as one failure
// that names the expected kind.
void tst_UserInteraction::wrongKindOfQuestionFails()
{
    ScriptedUserInteraction script;
    script.setFailureHandler([](const QString &) {});
    script.answerInput(QStringLiteral("x"));
    script.showError(QStringLiteral("Error in report file!"));
    QCOMPARE(script.failures().size(), 1);
    QVERIFY(script.failures().first().startsWith(QLatin1String("expected a input box")));
}

// Scopes nest like a stack: the end of the inner one brings back `outer`, and the end of the outer
// one brings back what was there before.
void tst_UserInteraction::scopeRestoresPrevious()
{
    ScriptedUserInteraction outer, inner;
    {
        UserInteractionScope a(outer);
        {
            UserInteractionScope b(inner);
            QCOMPARE(&userInteraction(), &inner);
        }
        QCOMPARE(&userInteraction(), &outer);
    }
    QVERIFY(&userInteraction() != &outer);
    // The non-interactive fallback cancels questions.
    QCOMPARE(userInteraction().inputBox(QString(), QString(), QString()), std::nullopt);
    QVERIFY(!userInteraction().confirm(QStringLiteral("?")));
}

// With acknowledgement on, a notice needs no queued answer and is no failure, but its text is
// still recorded.
void tst_UserInteraction::acknowledgedNotices()
{
    ScriptedUserInteraction script;
    script.setAcknowledgeNotices(true);
    script.showInformation(QStringLiteral("Saved"));
    QCOMPARE(script.messageTexts(), QStringList{QStringLiteral("Saved")});
    QVERIFY(script.failures().isEmpty());
}

// Runs with a core application only, as no real dialog is opened.
QTEST_GUILESS_MAIN(tst_UserInteraction)
#include "tst_userinteraction.moc"
