/*
 * Rebuilds the report from the wizard's choices: it empties the report, sets up the page and hands
 * over to the layout of the chosen kind. The page comes before the layout because bands take their
 * width from it when created. The layouts call back into usedFields() to turn the chosen labels
 * into fields of the dataset.
 */
#include "wizardlayout.h"

#include "reportwizardchoices.h"

#include "designer/engine/qrepdesigner.h"

#include "reportfile/fieldlists.h"
#include "reportfile/reportclearing.h"

#include "core/stringlist.h"
#include "data/dataset.h"
#include "data/field.h"

#include <QLocale>

bool WizardLayoutBuilder::parsePageNumbers(const ReportWizardChoices &choices, int &columns, double &spacing)
{
    bool columnsOk = false;
    const int c = choices.columnsText.trimmed().toInt(&columnsOk);
    if (!columnsOk || c < 0)
        return false;
    // The spacing box turns "." and "," into the decimal separator as it is typed; a
    // pasted text may still carry either.
    QString text = choices.columnSpacingText.trimmed();
    const QChar separator = QLocale().decimalPoint().at(0);
    // Either sign is accepted in any locale: with a decimal comma, "2.5" becomes "2,5" and reads
    // as 2.5. A number with a thousands separator as well, such as "1.234,5", ends up with two
    // decimal signs and is refused.
    text.replace(QLatin1Char('.'), separator).replace(QLatin1Char(','), separator);
    bool spacingOk = false;
    const double s = QLocale().toDouble(text, &spacingOk);
    if (!spacingOk || s < 0)
        return false;
    // The results are written once both texts have passed, so a failure leaves the caller's values
    // alone.
    columns = std::max(1, c);
    spacing = s;
    return true;
}

void WizardLayoutBuilder::BuildReportFromWizard(const ReportWizardChoices &choices, TDataSet *dataset)
{
    TQuickRep *report = m_designer.report();
    if (!report || !m_designer.owner())
        return;
    // The selection is dropped while the selected elements still exist, before ClearReport()
    // removes them.
    m_designer.handle()->ClearSelection();
    ClearReport(m_designer.owner(), false);
    m_designer.script()->clear();

    TQRPage *page = report->page();
    page->setOrientation(choices.landscape ? QR::poLandscape : QR::poPortrait);
    int columns = 1;
    double spacing = 0;
    if (parsePageNumbers(choices, columns, spacing)) {
        page->setColumns(columns);
        page->setColumnSpace(spacing);
    }

    // The layouts look up fields in the dataset without testing it for null. Without one, the
    // report stays empty but keeps the new page settings.
    if (!dataset && choices.kind != WizardReportKind::Blank)
        return;
    switch (choices.kind) {
    case WizardReportKind::Blank: break;
    case WizardReportKind::List: BuildListLayout(choices, dataset); break;
    case WizardReportKind::SingleForm: BuildSingleFormLayout(choices, dataset); break;
    case WizardReportKind::Form:
    case WizardReportKind::Tabular: BuildFormLayout(choices, dataset); break;
    }
}

QList<WizardField> WizardLayoutBuilder::usedFields(const ReportWizardChoices &choices, TDataSet *dataset, int limit) const
{
    QList<WizardField> fields;
    for (const QString &entry : choices.usedFields) {
        // The limit counts fields found, so entries whose field is missing do not use it up.
        if (limit >= 0 && fields.size() >= limit)
            break;
        if (TField *field = dataset->findField(FieldNameOfLabel(dataset, entry)))
            fields.append({entry, field});
    }
    return fields;
}
