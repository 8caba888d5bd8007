#pragma once

#include "engine/modelchange.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class TQuickRep;

// Keeps text elements with AutoSize of the report being designed as large as they print
// (see DesignAutoSize): after a change of what they show (caption, field, expression,
// font, alignment, lines), of AutoSize itself, or of the size a program gave them (sizing
// by hand switches AutoSize off first, so the user's size stays). While a report is being read
// nothing is sized; whoever reads calls resizeAll() once it is done.
class AutoSizeKeeping : public QObject
{
    Q_OBJECT

public:
    explicit AutoSizeKeeping(QObject *parent = nullptr) : QObject(parent) {}

    void watch(TQuickRep *report);
    void resizeAll();

private:
    void changed(const ModelChanges &changes);

    QPointer<TQuickRep> m_report;
    QMetaObject::Connection m_connection;
    bool m_sizing = false;
};
