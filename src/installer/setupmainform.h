#pragma once

#include "setupconfig.h"
#include "setupenvironment.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;

// The installer's main window: the destination folder, Browse, OK and Cancel. OK runs
// the installation; when it has run, or on Cancel, the window closes and `ended` is
// emitted so that the splash goes too.
class SetupMainForm : public QWidget
{
    Q_OBJECT
public:
    SetupMainForm(const SetupConfig &config, const SetupEnvironment &environment, const QStringList &arguments,
                  QWidget *parent = nullptr);

Q_SIGNALS:
    void ended();

private:
    void browse();
    void install();
    void cancel();

    SetupConfig m_config;
    SetupEnvironment m_env;
    QStringList m_arguments;
    QLineEdit *m_destination;
};
