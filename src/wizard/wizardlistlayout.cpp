/*
 * Turns the used fields into column widths, shrinks them towards the room in the detail band, and
 * takes the later column positions from the data fields placed there. The detail band has to come
 * first, because its width limits the columns and the heading labels and column lines read left
 * and width back from its fields. The heading and title bands are optional; their pointers stay
 * null when not chosen, and the line steps test for that. Lines come last, as they take their
 * sizes from the finished bands.
 */
#include "reportwizardchoices.h"
#include "wizardlayout.h"

#include "designer/engine/qrepdesigner.h"

#include "core/rounding.h"
#include "data/dataset.h"
#include "data/field.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"

#include <cstdlib>

// List style: one line per record, the fields side by side in columns under a heading of
// their labels.

void WizardLayoutBuilder::fitListColumns(QList<int> &widths, int available, int floor)
{
    qint64 sum = 0;
    for (int w : widths)
        sum += w;
    // With widths 100 and 50, 130 available and a floor of 15, the first round gives 90 and 45
    // (135 in all); the second shrinks only the first column, to 81, and stops at 126.
    while (sum > available) {
        bool changed = false;
        for (int i = 0; i < widths.size() && sum > available; ++i) {
            // The floor is tested before shrinking, so a column just above it can end below: with
            // a floor of 15, 16 becomes 14.
            if (widths[i] <= floor)
                continue;
            const int shrunk = int(RoundHalfEven(widths[i] * 0.9));
            if (shrunk != widths[i]) {
                sum += shrunk - widths[i];
                widths[i] = shrunk;
                changed = true;
            }
        }
        // Without this the loop would never end once no column can shrink; the total may then
        // still exceed the room.
        if (!changed)
            break;
    }
}

void WizardLayoutBuilder::BuildListLayout(const ReportWizardChoices &choices, TDataSet *dataset)
{
    TQuickRep *report = m_designer.report();
    report->setDataSet(dataset);
    const int sl = std::abs(choices.labelFont.size());
    const int sd = std::abs(choices.dataFont.size());
    const QList<WizardField> fields = usedFields(choices, dataset, 200);

    TQRCustomBand *detail = addNamedBand(QR::rbDetail, QStringLiteral("Detailband"), int(RoundHalfEven((sd + 7) * 1.1)));
    announce(detail);

    QList<int> widths;
    // Font size stands in for the width of one character, and 5 is the gap after the column: 10
    // characters at size 10 take 105, of which the field gets 100.
    for (const WizardField &f : fields)
        widths.append(f.field->displayWidth() * sd + 5);
    fitListColumns(widths, detail->width(), sd + 5);

    QList<TVARazeraDBText *> dataFields;
    int x = 3;
    const int fieldTop = (detail->height() - (sd + 7)) / 2;
    for (int i = 0; i < fields.size(); ++i) {
        TVARazeraDBText *e = AddDataField(detail, dataset, fields[i].field->fieldName(), x, fieldTop, &choices.dataFont);
        // AutoSize goes off before the sizes are set, so that the field keeps its fitted column
        // width whatever its text.
        e->setAutoSize(false);
        e->setHeight(choices.dataFont.size() + 7);
        e->setWidth(widths[i] - 5);
        announce(e);
        dataFields.append(e);
        x += widths[i];
    }

    TQRCustomBand *heading = nullptr;
    if (choices.pageHeader) {
        const int headingHeight = (sl + 7) * 2 + 20;
        heading = report->page()->columns() > 1 || choices.title
                      ? addNamedBand(QR::rbColumnHeader, QStringLiteral("Columnheader"), headingHeight)
                      : addNamedBand(QR::rbPageHeader, QStringLiteral("Pageheader"), headingHeight);
        announce(heading);
        // The top 20 pixels stay free above the labels. At size 10 the band is 54 high and the
        // labels start at 28, since 8.5 rounds to the even 8.
        const int labelTop = int(RoundHalfEven((sl + 7) * 0.5)) + 20;
        for (int i = 0; i < dataFields.size(); ++i) {
            TVARazeraLabel *label = AddLabel(heading, QStringLiteral("..."), dataFields[i]->left(), labelTop,
                                             &choices.labelFont);
            label->setAutoSize(false);
            label->setWidth(dataFields[i]->width());
            const QString caption = fields[i].field->displayLabel();
            label->setCaption(caption.isEmpty() ? fields[i].field->fieldName() : caption);
            announce(label);
        }
    }

    TQRCustomBand *titleBand = nullptr;
    if (choices.title) {
        titleBand = addNamedBand(QR::rbTitle, QStringLiteral("Titleband"), 50);
        announce(titleBand);
        addTitleLabel(titleBand, choices.titleText, choices.labelFont, 18);
    }
    if (choices.pageFooter)
        announce(addNamedBand(QR::rbPageFooter, QStringLiteral("Pagefooter"), 50));
    addSummary(choices, dataset);

    auto line = [this](TQRCustomBand *band, QR::TQRShapeType shape, int left, int top, int width, int height,
                       bool stretch = false) {
        TVARazeraShape *s = AddShape(band, shape, left, top, width, height);
        s->setStretchHeightWithBand(stretch);
        announce(s);
    };

    if (choices.horizontalLines)
        for (TQRCustomBand *band : {detail, titleBand, heading})
            if (band)
                line(band, QR::qrsHorLine, 3, band->height() - 3, band->width() - 6, 5);

    if (choices.boxLines) {
        // Starting one pixel above the band and stretching with it lets the side lines of
        // successive records join.
        line(detail, QR::qrsVertLine, 0, -1, 5, detail->height() + 1, true);
        line(detail, QR::qrsVertLine, detail->width() - 5, -1, 5, detail->height() + 1, true);
        if (titleBand) {
            line(titleBand, QR::qrsVertLine, 0, 50, 5, titleBand->height() - 50);
            line(titleBand, QR::qrsVertLine, titleBand->width() - 5, 50, 5, titleBand->height() - 50);
            line(titleBand, QR::qrsHorLine, 3, 48, titleBand->width() - 6, 5);
        }
        if (heading) {
            line(heading, QR::qrsVertLine, 1, 20, 5, heading->height() - 20);
            line(heading, QR::qrsVertLine, heading->width() - 5, 20, 5, heading->height() - 20);
            line(heading, QR::qrsHorLine, 3, 18, heading->width() - 6, 5);
        }
    }

    if (choices.verticalLines && dataFields.size() >= 2)
        for (int i = 1; i < dataFields.size(); ++i) {
            // This is where the previous field ends, so the line fills the gap of 5: after a first
            // column of 105 the second field starts at 108 and the line at 103.
            const int left = dataFields[i]->left() - 5;
            line(detail, QR::qrsVertLine, left, -1, 5, detail->height() + 1, true);
            if (heading)
                line(heading, QR::qrsVertLine, left, 20, 5, heading->height() - 20);
            if (titleBand)
                line(titleBand, QR::qrsVertLine, left, 50, 5, titleBand->height() - 50);
        }
}
