#pragma once

#include "engine/modelchange.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class TQuickRep;

// Keeps the bands of the report being designed where they print (see BandStack): after
// every change that can move a band (a band added or removed, a band's height, type or
// links, the page, the zoom) the bands are placed again. While a report is being read
// nothing is placed: the reader's order of properties is not the user's; whoever reads
// calls restack() once it is done.
class BandStacking : public QObject
{
    Q_OBJECT

public:
    explicit BandStacking(QObject *parent = nullptr) : QObject(parent) {}

    void watch(TQuickRep *report);
    void restack();

private:
    void changed(const ModelChanges &changes);

    QPointer<TQuickRep> m_report;
    QMetaObject::Connection m_connection;
    bool m_placing = false;
};
