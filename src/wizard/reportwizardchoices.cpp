/*
 * Sets the starting fonts and spacing text of the wizard's choices.
 */
#include "reportwizardchoices.h"

#include <QLocale>

ReportWizardChoices::ReportWizardChoices()
{
    labelFont.setName(QStringLiteral("Arial"));
    labelFont.setSize(10);
    labelFont.setStyle(Vcl::fsBold);
    dataFont.setName(QStringLiteral("Arial"));
    dataFont.setSize(10);
    columnSpacingText = initialColumnSpacingText();
}

QString initialColumnSpacingText()
{
    // Gives 0.00 under an English locale and 0,00 under a German one.
    return QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("00");
}
