/*
 * Shows the one window of the installer, where the user picks the destination and starts or
 * cancels. The form does no installing itself: install() passes the field's text and the program's
 * arguments to a SetupRun and acts on its outcome. Whether finished or cancelled, it emits ended()
 * before closing, so that whoever listens can close along with it.
 */
#include "setupmainform.h"

#include "setuprun.h"
#include "setuptexts.h"

#include "platform/userinteraction.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

SetupMainForm::SetupMainForm(const SetupConfig &config, const SetupEnvironment &environment,
                             const QStringList &arguments, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      m_config(config), m_env(environment), m_arguments(arguments)
{
    setObjectName(QStringLiteral("SetupMainForm"));
    setWindowTitle(m_config.appName + u' ' + SetupTexts::applicationTitle());

    auto *heading = new QLabel(SetupTexts::heading(), this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto *note = new QLabel(SetupTexts::closeOthersNote(), this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    QFont noteFont = note->font();
    noteFont.setBold(true);
    note->setFont(noteFont);
    auto *explanation = new QLabel(SetupTexts::explanation(m_config.appName), this);
    explanation->setObjectName(QStringLiteral("ExplanationLabel"));
    explanation->setWordWrap(true);

    m_destination = new QLineEdit(this);
    m_destination->setObjectName(QStringLiteral("DestinationEdit"));
    // The field is new and empty, so this leaves just the default destination in it.
    m_destination->setText(m_destination->text() + m_config.defaultDestination);
    m_destination->setMinimumWidth(360);
    // A shortcut letter in the explanation, if it has one, moves the focus to the field.
    explanation->setBuddy(m_destination);
    auto *browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // Enter is meant to start the installation from the folder field.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_destination, 1);
    folderRow->addWidget(browse);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addSpacing(8);
    layout->addWidget(explanation);
    layout->addLayout(folderRow);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
    // Holds the window at the layout's size hint, so the user can't resize it and it follows
    // changes in its content.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(browse, &QPushButton::clicked, this, &SetupMainForm::browse);
    connect(ok, &QPushButton::clicked, this, &SetupMainForm::install);
    connect(cancel, &QPushButton::clicked, this, &SetupMainForm::cancel);

    // The size has to be settled before centring, which uses rect(). On a free area of 1920 by
    // 1040 at the origin, a 400 by 300 form moves to (959, 519) - (199, 149) = (760, 370).
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SetupMainForm::browse()
{
    // When no folder is chosen the result is empty and the field keeps its text.
    if (const auto folder = userInteraction().chooseFolder(SetupTexts::heading(), QDir::currentPath()))
        m_destination->setText(QDir::toNativeSeparators(*folder));
}

void SetupMainForm::install()
{
    // The callback goes into a copy, so m_env stays as it was given and a second try starts from
    // the same state.
    SetupEnvironment env = m_env;
    // Override cursors form a stack in Qt, so each call with true needs a matching call with
    // false, or the wait cursor stays.
    env.setBusy = [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    SetupRun run(m_config, env);
    // After a stopped run the window stays open with the destination still in the field, so the
    // user can change it and press OK again.
    if (run.install(m_destination->text(), m_arguments) == SetupRun::Outcome::Stopped)
        return;
    hide();
    Q_EMIT ended();
    close();
}

void SetupMainForm::cancel()
{
    Q_EMIT ended();
    close();
}
