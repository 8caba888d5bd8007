#pragma once

// The program's designer on its report form, as the main window holds it: the report (an
// A4 page), the designer with the program's settings and undo on, and helpers that place
// bands (stacked as they print, in the order of their tops) and elements at exact positions. Questions go to the program's scripted user
// interaction that each test fills.

#include "../../elements/elementsfixture.h"
#include "reportfile/programclasses.h"

#include "designer/engine/qrepdesigner.h"

#include "reportfile/messagecatalogue.h"
#include "reportfile/registerreportfile.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/registerdata.h"
#include "platform/scripteduserinteraction.h"
#include "programfixture.h"

#include <QTest>

struct DesignerForm
{
    // The designer of the program as it is assembled, with its questions scripted.
    ProgramFixture program{ProgramFolderContents().withBookings(10)};
    Form &form;
    TDesignQuickReport *report;
    TQRepDesigner *designer;
    ScriptedUserInteraction &questions;

    DesignerForm() : DesignerForm(ProgramFolderContents().withBookings(10)) {}
    explicit DesignerForm(const ProgramFolderContents &contents)
        : program(contents), form(*program.document()->form()), report(program.document()->report()), designer(program.designer()),
          questions(*program.ui())
    {
        questions.setAcknowledgeNotices(false);
        designer->setUndoEnabled(true);
        designer->setAutoEditAfterInsert(false);
        questions.setFailureHandler([this](const QString &why) { unexpected.append(why); });
    }

    // A custom page 600 x 1000 pixels without margins: the stacked bands lie at the page's
    // left edge, the first at its top, 600 wide.
    void usePlainPage()
    {
        report->setUnits(QR::Pixels);
        report->page()->setPaperSize(QR::Custom);
        report->page()->setWidth(600);
        report->page()->setLength(1000);
        report->page()->setDesignMargins(0, 0, 0, 0);
    }

    template <typename T>
    T *place(TQRBasePanel *on, const QString &name, const QRect &rect)
    {
        auto *c = new T(&form);
        c->setName(name);
        c->setParentPanel(on);
        c->setBounds(rect.x(), rect.y(), rect.width(), rect.height());
        return c;
    }
    TVARazeraBand *band(const QString &name, int top, int height = 100)
    {
        return place<TVARazeraBand>(report, name, QRect(0, top, 600, height));
    }
    TVARazeraLabel *label(TQRBasePanel *on, const QString &name, const QRect &rect)
    {
        return place<TVARazeraLabel>(on, name, rect);
    }
    // A data source over a two-field dataset ("Room", "Hours").
    TDataSource *dataSource(const QString &dataSetName = QStringLiteral("bookings"))
    {
        auto *data = new MemoryDataSet(&form, dataSetName,
                                       {column(QStringLiteral("Room"), Db::ftString, 10),
                                        column(QStringLiteral("Hours"), Db::ftInteger)},
                                       {{QStringLiteral("A1"), 3}});
        data->open();
        auto *source = new TDataSource(&form);
        source->setName(dataSetName + QStringLiteral("Source"));
        source->setDataSet(data);
        return source;
    }
    QString geometry(const TQRModelObject *e) const
    {
        return QStringLiteral("%1,%2 %3x%4").arg(e->left()).arg(e->top()).arg(e->width()).arg(e->height());
    }
    QStringList selectedNames() const
    {
        QStringList names;
        for (TQRModelObject *e : designer->SelectionList())
            names.append(e->name());
        return names;
    }

    QStringList unexpected;
};
