#pragma once

// What the function tests share: the library with the designer's functions, an evaluator
// that prints results as "kind:value" (errors as "error" alone, their messages being
// free), a pinned locale, and a report window with a few elements on it.

#include "expressions/designerfunctions.h"

#include "core/form.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/evaluator.h"
#include "engine/registerengine.h"

#include "memorydataset.h"

#include <QLocale>
#include <QVariant>

namespace FunctionTesting {

// English (United States): dates "M/d/yyyy", times "h:mm:ss AP", "." as decimal separator.
inline void pinLocale(const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    QLocale::setDefault(locale);
}

inline void setUp()
{
    registerEngineClasses();
    registerElementClasses();
    registerDesignerFunctions();
    pinLocale();
}

inline QString outcome(const TQREvResult &r)
{
    return r.isError() ? QStringLiteral("error") : resultToKindValue(r);
}

// Prepares and computes the expression, as a calculated field does.
inline QString calc(const QString &expression)
{
    TQREvaluator evaluator;
    if (!evaluator.prepare(expression))
        return QStringLiteral("parse error: ") + evaluator.parseError();
    return outcome(evaluator.value());
}

using ::column;
using ::MemoryDataSet;

// A designer-like window owning a design-time report "QuickReport" with a detail band
// "Detail", a label "Label1" and a calculated field "Total" on it, and a group band
// "Group1". Opening it adds it to the open forms; it goes when the fixture goes.
struct ReportWindow {
    Form window{nullptr, Form::Kind::Window};
    TDesignQuickReport *report;
    TVARazeraBand *detail;
    TVARazeraGroup *group;
    TVARazeraLabel *label;
    TVARazeraExpr *total;

    ReportWindow()
    {
        report = new TDesignQuickReport(&window);
        report->setName(QStringLiteral("QuickReport"));
        detail = new TVARazeraBand(&window);
        detail->setName(QStringLiteral("Detail"));
        detail->setBandType(QR::rbDetail);
        detail->setParentPanel(report);
        group = new TVARazeraGroup(&window);
        group->setName(QStringLiteral("Group1"));
        group->setParentPanel(report);
        label = new TVARazeraLabel(&window);
        label->setName(QStringLiteral("Label1"));
        label->setCaption(QStringLiteral("Hello"));
        label->setParentPanel(detail);
        total = new TVARazeraExpr(&window);
        total->setName(QStringLiteral("Total"));
        total->setExpression(QStringLiteral("COUNT"));
        total->setParentPanel(detail);
    }
};

} // namespace FunctionTesting
