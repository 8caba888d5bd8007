#pragma once

#include "designer/mainwindow/designerreport.h"

#include "core/form.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "reportfile/loader.h"

#include <QDateTime>
#include <QFile>
#include <QString>

// A small report as a user would have made it: a title band with a heading, a detail band
// with a label, a calculated field, a system field, a shape and a label protected against
// editing. Positions are design pixels (96 per inch).
inline void BuildSmallReport(DesignerReport &document, const QString &title = QStringLiteral("Rooms"))
{
    Form *form = document.form();
    TDesignQuickReport *report = document.report();
    report->setReportTitle(title);
    auto band = [&](const char *name, QR::TQRBandType type, double top, double height) {
        auto *b = new TVARazeraBand(form);
        b->setName(QString::fromLatin1(name));
        b->setBandType(type);
        b->setParentPanel(report);
        b->setDesignRect(QRectF(0, top, 718, height));
        return b;
    };
    auto place = [&](TQRModelObject *e, const char *name, TQRBasePanel *on, const QRectF &rect) {
        e->setName(QString::fromLatin1(name));
        e->setParentPanel(on);
        e->setDesignRect(rect);
    };
    TVARazeraBand *titleBand = band("TitleBand1", QR::rbTitle, 0, 48);
    TVARazeraBand *detail = band("DetailBand1", QR::rbDetail, 48, 40);
    auto *heading = new TVARazeraLabel(form);
    place(heading, "Heading", titleBand, QRectF(96, 9.6, 200, 24));
    heading->setCaption(title);
    auto *room = new TVARazeraLabel(form);
    place(room, "RoomLabel", detail, QRectF(48, 4, 80, 17));
    room->setCaption(QStringLiteral("Room"));
    auto *total = new TVARazeraExpr(form);
    place(total, "PriceExpr", detail, QRectF(200, 4, 80, 17));
    total->setExpression(QStringLiteral("2 * 21"));
    auto *date = new TVARazeraSysdata(form);
    place(date, "DateField", detail, QRectF(320, 4, 80, 17));
    date->setData(QR::qrsDate);
    auto *frame = new TVARazeraShape(form);
    place(frame, "Frame", detail, QRectF(0, 30, 718, 2));
    frame->setShape(QR::qrsHorLine);
    auto *locked = new TVARazeraLabel(form);
    place(locked, "LockedLabel", detail, QRectF(480, 4, 80, 17));
    locked->setCaption(QStringLiteral("Fixed"));
    locked->setBlockEdit(true);
}

// Writes the small report to `fileName`; false when it could not be saved.
inline bool WriteSmallReport(const QString &fileName, const QString &title = QStringLiteral("Rooms"))
{
    DesignerReport document;
    BuildSmallReport(document, title);
    return document.save(fileName);
}

// Sets a file's modification time `seconds` from now (as another program saving it would).
inline bool TouchFile(const QString &fileName, int seconds)
{
    QFile file(fileName);
    return file.open(QIODevice::Append)
        && file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime);
}
