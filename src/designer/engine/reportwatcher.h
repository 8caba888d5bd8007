#pragma once

#include "engine/modelchange.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class TQuickRep;

// Follows the changes of the report being designed to keep something about it in step
// (BandStacking, AutoSizeKeeping). Its own changes are not followed again, and changes
// made while a report is being read are left alone: the reader's order of properties is
// not the user's, so whoever reads brings things in step once it is done.
class ReportWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ReportWatcher(QObject *parent = nullptr) : QObject(parent) {}

    void watch(TQuickRep *report);

protected:
    TQuickRep *report() const { return m_report; }
    // Runs `change` on the report, its announcements grouped and not followed; nothing
    // without a report, while one is being destroyed, or from within another change.
    void keepInStep(const std::function<void(TQuickRep *)> &change);
    // The changes to follow; never called for the watcher's own or while reading.
    virtual void changed(const ModelChanges &changes) = 0;
    static bool beingRead(const QObject *object);

private:
    void deliver(const ModelChanges &changes);

    QPointer<TQuickRep> m_report;
    QMetaObject::Connection m_connection;
    bool m_busy = false;
};
