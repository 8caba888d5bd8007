#pragma once

#include "core/font.h"

#include <QString>
#include <QStringList>

// What the user chose on the wizard's pages, as the layouts read it. The window fills it
// from its controls; tests fill it directly.
enum class WizardReportKind { Blank, List, Tabular, Form, SingleForm };

struct ReportWizardChoices
{
    ReportWizardChoices();
    ReportWizardChoices(const ReportWizardChoices &) = delete;
    ReportWizardChoices &operator=(const ReportWizardChoices &) = delete;

    WizardReportKind kind = WizardReportKind::Blank;
    // The entries of "Fields used in report", in list order: display labels.
    QStringList usedFields;
    bool pageHeader = true;
    bool title = true;
    bool summary = false;
    bool pageFooter = false;
    // A bar chart on the summary (which it brings with it): the sum of the first number
    // field of the used ones per value of the first other one.
    bool summaryChart = false;
    QString titleText = QStringLiteral("Report");
    // As typed: a wrong number leaves the page's columns and spacing as they are.
    QString columnsText = QStringLiteral("1");
    QString columnSpacingText;
    bool landscape = false;
    // For column titles, field labels and titles (Arial 10 bold), and for data fields
    // (Arial 10).
    TFont labelFont;
    TFont dataFont;
    bool horizontalLines = false;
    bool verticalLines = false;
    bool boxLines = false;
};

// "0" with the decimal separator and "00": the spacing the page starts with.
QString initialColumnSpacingText();
