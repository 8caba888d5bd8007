/*
 * Answers dialog questions from a queue filled in advance and keeps a record of what was asked.
 * The answer methods append typed entries and return the object for chaining; the dialog methods
 * describe their question and let take() log it and remove the front entry. Answers have to be
 * queued in the order of the questions, because take() compares types but does not search. An
 * empty queue or a wrong type goes to fail(), and if its handler returns, the dialog gives a
 * negative or cancelled result, or Ok where that is the sole button.
 */
#include "scripteduserinteraction.h"

#include <QtGlobal>

namespace {
const char *typeName(ScriptedUserInteraction::QuestionType t)
{
    using T = ScriptedUserInteraction::QuestionType;
    // There is no default label, so a compiler that checks switches can point out a new
    // enumerator; a value outside the enum falls through to "question".
    switch (t) {
    case T::Message: return "message box";
    case T::Input: return "input box";
    case T::OpenFile: return "open-file chooser";
    case T::SaveFile: return "save-file chooser";
    case T::Folder: return "folder chooser";
    case T::Font: return "font chooser";
    case T::Color: return "colour chooser";
    }
    return "question";
}
template <typename T>
QVariant optionalVariant(const std::optional<T> &v)
{
    // nullopt becomes an invalid QVariant, which the dialog methods read as cancelled. An empty
    // string stays valid, so it remains a real answer.
    return v ? QVariant::fromValue(*v) : QVariant();
}
}

// The handler set here ends the program. The text is passed as an argument to "%s", so a percent
// sign in a question is not taken for a format.
ScriptedUserInteraction::ScriptedUserInteraction()
    : m_onFailure([](const QString &why) { qFatal("%s", qPrintable(why)); })
{
}

ScriptedUserInteraction &ScriptedUserInteraction::answerMessage(Answer answer)
{
    // Stored as int because message() converts it back with toInt().
    m_answers.append({QuestionType::Message, QVariant::fromValue(int(answer))});
    return *this;
}
ScriptedUserInteraction &ScriptedUserInteraction::answerInput(std::optional<QString> text)
{
    m_answers.append({QuestionType::Input, optionalVariant(text)});
    return *this;
}
ScriptedUserInteraction &ScriptedUserInteraction::answerOpenFile(std::optional<QString> fileName)
{
    m_answers.append({QuestionType::OpenFile, optionalVariant(fileName)});
    return *this;
}
ScriptedUserInteraction &ScriptedUserInteraction::answerSaveFile(std::optional<QString> fileName)
{
    m_answers.append({QuestionType::SaveFile, optionalVariant(fileName)});
    return *this;
}
ScriptedUserInteraction &ScriptedUserInteraction::answerFolder(std::optional<QString> folder)
{
    m_answers.append({QuestionType::Folder, optionalVariant(folder)});
    return *this;
}
ScriptedUserInteraction &ScriptedUserInteraction::answerFont(std::optional<QFont> font)
{
    m_answers.append({QuestionType::Font, optionalVariant(font)});
    return *this;
}
ScriptedUserInteraction &ScriptedUserInteraction::answerColor(std::optional<qint32> color)
{
    m_answers.append({QuestionType::Color, optionalVariant(color)});
    return *this;
}

// Holds the messages in the order asked, including those acknowledged without a scripted answer
// and those that failed.
QStringList ScriptedUserInteraction::messageTexts() const
{
    QStringList texts;
    for (const Question &q : m_questions)
        if (q.type == QuestionType::Message)
            texts << q.text;
    return texts;
}

void ScriptedUserInteraction::fail(const QString &why)
{
    // Recorded before the handler runs, since the handler may not return. With an empty handler,
    // the record is all that happens.
    m_failures << why;
    if (m_onFailure)
        m_onFailure(why);
}

bool ScriptedUserInteraction::take(QuestionType type, const Question &q, QVariant &value)
{
    // Logged before the queue is looked at, so a question that fails is on record too.
    m_questions.append(q);
    if (m_answers.isEmpty()) {
        fail(QStringLiteral("unexpected %1: \"%2\"").arg(QLatin1String(typeName(type)), q.text));
        return false;
    }
    // The entry is used up even when its type is wrong. With Input and Message queued, a message
    // box fails on the Input, and the next question meets the Message.
    const Scripted next = m_answers.takeFirst();
    if (next.type != type) {
        fail(QStringLiteral("expected a %1 but was asked a %2: \"%3\"")
                 .arg(QLatin1String(typeName(next.type)), QLatin1String(typeName(type)), q.text));
        return false;
    }
    value = next.value;
    return true;
}

UserInteraction::Answer ScriptedUserInteraction::message(Kind kind, const QString &text, Buttons buttons,
                                                         const QString &title)
{
    Question q{QuestionType::Message, kind, buttons, title, text, QString()};
    // With m_acknowledge on, a plain Ok message passes by itself, unless a message answer is next
    // in the queue; then that one is used. Confirmations always need a scripted answer.
    if (m_acknowledge && buttons == Buttons::Ok && kind != Kind::Confirmation
        && (m_answers.isEmpty() || m_answers.first().type != QuestionType::Message)) {
        // take() is bypassed here, so the question has to be logged by hand.
        m_questions.append(q);
        return Answer::Ok;
    }
    QVariant v;
    // After a failure the reply is the least committal button on offer: Ok when it stands alone,
    // No for a yes/no question, otherwise Cancel.
    if (!take(QuestionType::Message, q, v))
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    return Answer(v.toInt());
}

std::optional<QString> ScriptedUserInteraction::inputBox(const QString &title, const QString &prompt,
                                                         const QString &defaultValue)
{
    QVariant v;
    // take() runs first and leaves v invalid when it fails, so a failed question and a scripted
    // cancel both return nullopt.
    if (!take(QuestionType::Input, {QuestionType::Input, Kind::Information, Buttons::OkCancel, title, prompt, defaultValue}, v)
        || !v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> ScriptedUserInteraction::chooseOpenFile(const QString &title, const QString &folder,
                                                               const QString &filter)
{
    QVariant v;
    // The folder goes into the question's text field, so it is what a failure message quotes.
    if (!take(QuestionType::OpenFile, {QuestionType::OpenFile, Kind::Information, Buttons::OkCancel, title, folder, filter}, v)
        || !v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> ScriptedUserInteraction::chooseSaveFile(const QString &title, const QString &fileName,
                                                               const QString &filter)
{
    QVariant v;
    if (!take(QuestionType::SaveFile, {QuestionType::SaveFile, Kind::Information, Buttons::OkCancel, title, fileName, filter}, v)
        || !v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> ScriptedUserInteraction::chooseFolder(const QString &title, const QString &folder)
{
    QVariant v;
    if (!take(QuestionType::Folder, {QuestionType::Folder, Kind::Information, Buttons::OkCancel, title, folder, QString()}, v)
        || !v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QFont> ScriptedUserInteraction::chooseFont(const QFont &initial)
{
    QVariant v;
    // The record keeps just the family of the initial font, not its size or style.
    if (!take(QuestionType::Font, {QuestionType::Font, Kind::Information, Buttons::OkCancel, QString(), initial.family(), QString()}, v)
        || !v.isValid())
        return std::nullopt;
    return v.value<QFont>();
}

std::optional<qint32> ScriptedUserInteraction::chooseColor(qint32 initial)
{
    QVariant v;
    // The initial colour is recorded as a decimal number, because the text field is a string.
    if (!take(QuestionType::Color, {QuestionType::Color, Kind::Information, Buttons::OkCancel, QString(), QString::number(initial), QString()}, v)
        || !v.isValid())
        return std::nullopt;
    return v.value<qint32>();
}
