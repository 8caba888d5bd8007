/*
 * Inspects a report without printing it and gathers what is wrong in one fault list. The entry
 * function collects the form's datasets, opens them, goes through the bands with their elements,
 * then the script sections, and finally closes the datasets that were closed before. One Checker
 * carries the report, the datasets and the list through all these steps. The dataset list must be
 * filled first, because both the opening step and the evaluator of each expression work from it.
 */
#include "reportcheck.h"

#include "loader.h"

#include "core/stringlist.h"
#include "data/dataset.h"
#include "data/query.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "engine/bands.h"
#include "engine/evaluator.h"
#include "engine/expr.h"
#include "engine/labels.h"
#include "engine/reportpage.h"
#include "expressions/scriptcheck.h"
#include "expressions/scriptinterpreter.h"

#include <exception>

namespace {
const QString kMark = QStringLiteral("%%");

// Lives for one check. The report and datasets are borrowed, and the methods use the report
// without testing it, so it must not be null once they are called. Faults stay in the order in
// which they were found.
struct Checker {
    TDesignQuickReport *report;
    QList<TDataSet *> dataSets;
    FaultList faults;

    // Prepares the text but does not evaluate it. Each call takes a fresh evaluator, so nothing
    // carries over from the expression before.
    void expression(const QString &text, const QString &what, const QString &band, const QString &element)
    {
        // Blank text is no fault here; a caller for which it matters, such as the group test, has
        // to look for it first.
        if (text.trimmed().isEmpty())
            return;
        TQREvaluator ev;
        ev.setDataSets(dataSets);
        ev.setEnvironment(report->functions());
        // Text that does not parse gives this one fault and its names are not looked at; text that
        // parses gives one fault for each unknown name.
        if (!ev.prepare(text)) {
            faults.add(FaultSeverity::Error, QStringLiteral("%1 does not parse: %2").arg(what, ev.parseError()), band, element);
            return;
        }
        for (const QString &unknown : ev.unknownNames())
            faults.add(FaultSeverity::Error, QStringLiteral("%1: %2").arg(what, unknown), band, element);
    }

    // The expressions between "%%" marks, as the template expansion reads them.
    void templateLines(const QStringList &lines, const QString &band, const QString &element)
    {
        for (const QString &line : lines) {
            // In "Total %%A%% of %%B" the first mark is at 6, so "A" is taken from 8 to 9 and the
            // search goes on from 11, behind the closing mark. The second mark at 15 has no
            // partner: the rest of the line, "B", is the expression, and the loop ends.
            for (qsizetype p = line.indexOf(kMark); p >= 0;) {
                const qsizetype start = p + kMark.size();
                qsizetype end = line.indexOf(kMark, start);
                expression(line.mid(start, end < 0 ? -1 : end - start), QStringLiteral("The template expression"), band,
                           element);
                p = end < 0 ? -1 : line.indexOf(kMark, end + kMark.size());
            }
        }
    }

    void openDataSets()
    {
        for (TDataSet *d : std::as_const(dataSets)) {
            if (auto *query = qobject_cast<TDBISAMQuery *>(d)) {
                // The parameters are looked at before the active test, so an already open query is
                // reported too. The loop does not stop at the first missing value: each gets its
                // own fault, and the query is then not opened.
                bool missing = false;
                for (int i = 0; i < query->paramCount(); ++i) {
                    const TParam &param = query->params()[i];
                    // A parameter that is not bound is passed over, even when it is null.
                    if (param.bound() && param.isNull()) {
                        faults.add(FaultSeverity::Error,
                                   QStringLiteral("The query parameter %1 has no value").arg(param.name()), QString(),
                                   QString(), d->name());
                        missing = true;
                    }
                }
                if (missing)
                    continue;
            }
            if (d->active())
                continue;
            // A failure becomes a fault of this dataset and the loop goes on with the next one.
            try {
                d->open();
            } catch (const std::exception &e) {
                faults.add(FaultSeverity::Error,
                           QStringLiteral("The dataset does not open: %1").arg(QString::fromUtf8(e.what())), QString(),
                           QString(), d->name());
            }
        }
    }

    void element(TQRCustomBand *band, TQRPrintable *p, const QRectF &bandArea)
    {
        const QString b = band->name(), e = p->name();
        const QRectF r = p->designRect();
        // Edges may touch. In a band 200 wide, an element from 180 to 200 is fine, one from 190 to
        // 220 is cut, and one starting at 200 shares no area with the band and counts as outside.
        if (!bandArea.intersects(r))
            faults.add(FaultSeverity::Error, QStringLiteral("The element lies outside its band and never shows"), b, e);
        else if (!bandArea.contains(r))
            faults.add(FaultSeverity::Warning, QStringLiteral("The element reaches beyond its band and is cut"), b, e);
        if (auto *field = qobject_cast<TQRDBText *>(p)) {
            if (const QString why = field->missingFieldReason(); !why.isEmpty())
                faults.add(FaultSeverity::Error, why, b, e, field->dataSet() ? field->dataSet()->name() : QString());
        } else if (auto *expr = qobject_cast<TQRExpr *>(p)) {
            expression(expr->expression(), QStringLiteral("The expression"), b, e);
        } else if (auto *memo = qobject_cast<TQRMemo *>(p); memo && memo->lines()) {
            templateLines(memo->lines()->lines(), b, e);
        }
    }

    void band(TQRCustomBand *band)
    {
        const QString b = band->name();
        // Element rectangles are measured from the band's own corner, so the area starts at 0,0
        // and takes only the size from the band.
        const QRectF area(0, 0, band->designRect().width(), band->designRect().height());
        if (auto *group = qobject_cast<TQRGroup *>(band)) {
            if (group->expression().trimmed().isEmpty())
                faults.add(FaultSeverity::Warning,
                           QStringLiteral("The group has no expression: its header prints once, its footer at the end"), b);
            else
                expression(group->expression(), QStringLiteral("The group expression"), b, QString());
        }
        if (auto *sub = qobject_cast<TQRSubDetail *>(band); sub && !sub->dataSet())
            faults.add(FaultSeverity::Error, QStringLiteral("The sub-detail band has no dataset and never prints"), b);
        // Bands without design state have no print condition to test.
        if (const DesignBandState *design = designBandState(band))
            expression(design->printCondition(), QStringLiteral("The print condition"), b, QString());
        const TQRPage *page = report->page();
        const double printable = page->designPaperSize().width() - page->designLeftMargin() - page->designRightMargin();
        // Half a unit of slack: with paper 210 wide and margins of 10 each, 190 is printable, so a
        // band of 190.4 passes and one of 190.6 is reported.
        if (band->designRect().width() > printable + 0.5)
            faults.add(FaultSeverity::Warning, QStringLiteral("The band is wider than the printable area"), b);

        const QList<TQRPrintable *> elements = band->printables();
        for (TQRPrintable *p : elements)
            element(band, p, area);
        // Each pair is compared once and reported on the earlier element, naming the later one.
        // Elements that only share an edge, such as 0 to 50 and 50 to 90, have an empty
        // intersection and do not overlap.
        for (int i = 0; i < elements.size(); ++i)
            for (int j = i + 1; j < elements.size(); ++j)
                if (elements[i]->designRect().intersected(elements[j]->designRect()).isValid()
                    && !elements[i]->designRect().intersected(elements[j]->designRect()).isEmpty())
                    faults.add(FaultSeverity::Warning,
                               QStringLiteral("The element overlaps %1").arg(elements[j]->name()), b, elements[i]->name());
    }

    void script(TQRDLoader *loader, Component *form)
    {
        const QStringList lines = loader->script() ? loader->script()->lines() : QStringList();
        for (int i = 0; i < lines.size(); ++i) {
            const QString header = lines[i].trimmed();
            if (!header.startsWith(u'[') || !header.endsWith(u']'))
                continue;
            const QString name = header.mid(1, header.size() - 2);
            // The part before the first dot names the component: "[Title.OnPrint]" belongs to
            // "Title".
            const QString component = name.section(u'.', 0, 0);
            const int length = ScriptInterpreter::sectionLength(lines, i);
            // The section length includes the header: with the header at index 4 and length 3, the
            // body is the lines at 5 and 6. The line in a script fault counts from the first body
            // line as 1.
            const QStringList body = lines.mid(i + 1, length - 1);
            const bool known = form->findComponent(component) || component.compare(report->name(), Qt::CaseInsensitive) == 0;
            // With an unknown component the fault names no element, but the body is still checked.
            const QString element = known ? component : QString();
            if (!known)
                faults.add(FaultSeverity::Warning,
                           QStringLiteral("The script section [%1] is for a component the report does not have").arg(name));
            if (const auto fault = ScriptCheck::check(body))
                faults.add(FaultSeverity::Error,
                           QStringLiteral("Script [%1], line %2: %3").arg(name).arg(fault->line + 1).arg(fault->reason),
                           QString(), element);
        }
    }
};
} // namespace

namespace ReportCheck {
FaultList check(TQRDLoader *loader, TDesignQuickReport *report)
{
    Checker c{report, {}, {}};
    if (!report)
        return c.faults;
    // A report without an owner serves as its own form.
    Component *form = report->owner() ? report->owner() : report;
    // Remembers which datasets were closed beforehand, so that those already open stay open after
    // the check.
    QList<TDataSet *> wasClosed;
    for (Component *component : form->components())
        if (auto *d = qobject_cast<TDataSet *>(component)) {
            c.dataSets << d;
            if (!d->active())
                wasClosed << d;
        }
    c.openDataSets();
    for (TQRCustomBand *band : report->bands())
        c.band(band);
    if (loader)
        c.script(loader, form);
    for (TDataSet *d : std::as_const(wasClosed)) {
        try {
            d->close();
        } catch (const std::exception &) {
            // Closing what the check opened cannot change what it found.
        }
    }
    return c.faults;
}
} // namespace ReportCheck
