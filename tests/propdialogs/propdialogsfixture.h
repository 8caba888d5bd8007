#pragma once

// A designer on a report form (see designerfixture.h) and the means to drive the property
// dialogs through their real entry points: `answer` runs on the dialog once it is shown
// and must close it (OK or Cancel).

#include "../designer/engine/designerfixture.h"
#include "dialogdriver.h"

#include "propdialogs/propertydialog.h"
#include "propdialogs/numberrules.h"
#include "propdialogs/propertydialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

template <typename W>
W *widget(QWidget *dialog, const QString &name)
{
    W *found = dialog->findChild<W *>(name);
    if (!found)
        qWarning("no widget %s", qPrintable(name));
    return found;
}

inline void clickOk(QDialog *dialog)
{
    widget<QPushButton>(dialog, QStringLiteral("OKBtn"))->click();
}

inline void clickCancel(QDialog *dialog)
{
    widget<QPushButton>(dialog, QStringLiteral("CancelBtn"))->click();
}

// Opens the subject's dialog through the dispatch, lets `answer` work on it, and gives
// the entry point's result.
inline bool editWith(DesignerForm &f, Component *subject, std::function<void(QDialog *)> answer)
{
    whenModal(std::move(answer));
    return editElementProperties(nullptr, *f.designer, subject);
}
