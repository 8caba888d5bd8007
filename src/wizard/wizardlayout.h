#pragma once

#include "engine/qrenums.h"

#include <QList>
#include <QString>

class Component;
class TDataSet;
class TField;
class TFont;
class TQRCustomBand;
class TQRepDesigner;
class TVARazeraDBText;
class TVARazeraLabel;
class TVARazeraShape;
struct ReportWizardChoices;

// A used field as the layouts place it: the text of the used list and its field.
struct WizardField
{
    QString entry;
    TField *field;
};

// Lays out a complete report from the wizard's choices on the designer's report: bands,
// labels, data fields and line shapes at computed positions. Works on the model only, so
// it runs headless. Positions and sizes are the report's integer pixels at its zoom, as
// the element properties hold them; every created band and element is named and
// announced through the designer's AfterReportComponentCreated right after it is set up.
class WizardLayoutBuilder
{
public:
    explicit WizardLayoutBuilder(TQRepDesigner &designer);

    // Removes every band and element (datasets stay), clears the script, sets the page
    // (orientation, then columns and spacing unless either number is wrong) and builds
    // the layout of the chosen kind with `dataset`. Nothing is built for a blank report.
    void BuildReportFromWizard(const ReportWizardChoices &choices, TDataSet *dataset);

    // "1".."9" for the columns (0 counts as 1) and a decimal number for the spacing in the
    // report's units; false, and the page untouched, when either is not a number.
    static bool parsePageNumbers(const ReportWizardChoices &choices, int &columns, double &spacing);

    // The list style's column fitting: while the widths add up to more than `available`,
    // the columns are walked round from the first, each wider than `floor` shrinking to
    // 0.9 of its width (halves to even) at once, so the walk stops in mid-round as soon
    // as they fit; a whole round without change ends it.
    static void fitListColumns(QList<int> &widths, int available, int floor);

    // A band of the report: a group, sub-detail or child band for those types, otherwise
    // a plain band of the type; the height is left as it is for -1.
    TQRCustomBand *AddBand(QR::TQRBandType type, int height);
    // A data field 60 x 20 at (left, top) with AutoSize; its caption is the field's display
    // label. The font is copied when given.
    TVARazeraDBText *AddDataField(TQRCustomBand *band, TDataSet *dataset, const QString &fieldName, int left,
                                  int top, const TFont *font);
    // A label with AutoSize: as wide and tall as its text in its font.
    TVARazeraLabel *AddLabel(TQRCustomBand *band, const QString &caption, int left, int top, const TFont *font);
    TVARazeraShape *AddShape(TQRCustomBand *band, QR::TQRShapeType shape, int left, int top, int width,
                             int height);

private:
    void BuildListLayout(const ReportWizardChoices &choices, TDataSet *dataset);
    void BuildFormLayout(const ReportWizardChoices &choices, TDataSet *dataset);
    void BuildSingleFormLayout(const ReportWizardChoices &choices, TDataSet *dataset);

    // The used list's fields that the dataset has (at most `limit`, -1 for all); an
    // entry whose field has gone is left out.
    QList<WizardField> usedFields(const ReportWizardChoices &choices, TDataSet *dataset, int limit) const;
    TQRCustomBand *addNamedBand(QR::TQRBandType type, const QString &name, int height);
    void addTitleLabel(TQRCustomBand *band, const QString &title, const TFont &labelFont, int points);
    // The summary band when the choices ask for one, with the chart when they ask for it.
    void addSummary(const ReportWizardChoices &choices, TDataSet *dataset);
    // The band's width: a column for detail and column header bands, else the page
    // between its margins.
    int bandWidth(QR::TQRBandType type) const;
    // Puts the bands one below the other in the order they print, between the margins.
    void stackBands();
    void announce(Component *component);

    TQRepDesigner &m_designer;
};
