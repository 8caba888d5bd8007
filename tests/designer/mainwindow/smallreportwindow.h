#pragma once

#include "designerfixture.h"

#include "designer/mainwindow/reportdesignerform.h"
#include "programfixture.h"

#include <QString>
#include <QTest>

// The program's folder in the language of the shipped file `language` (empty: the
// built-in texts).
inline ProgramFolderContents ProgramIn(const QString &language)
{
    ProgramFolderContents contents;
    if (!language.isEmpty())
        contents.inLanguage(language);
    return contents;
}

// The designer window of the program with the small report of BuildSmallReport open,
// shown; a question the test did not expect fails it.
inline TReportDesignerForm *OpenSmallReportWindow(ProgramFixture &program)
{
    program.ui()->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    TReportDesignerForm *w = program.designerWindow();
    BuildSmallReport(*w->document());
    w->resize(1100, 800);
    w->show();
    return w;
}
