#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

// One decision the fill took about a band or an element, in words: which print condition
// gave what, that a script said no, that a repeated value was left out, that the band did
// not fit and moved on, that its dataset was empty, or that it printed. Decisions, not
// copies of values: a value appears only where it is the reason (the suppressed one).
struct TraceDecision {
    QString band;
    QString element;   // empty for the band itself
    int page = 0;      // the page being filled, from 1
    int record = 0;    // the report's record number, 0 before the first
    QString text;
    QRectF box;        // where the band printed (points on its page); empty when it did not
};

// The decisions of one fill, kept only when the run is asked to (FillRun::setTrace), at
// most kMaxPerPage for each band on each page and kMaxPerBand in all (the first ones; the
// rest are counted), optionally for one band alone. So every page can answer for the
// bands on it, and a long report stays bounded.
class FillTrace
{
public:
    static constexpr int kMaxPerPage = 100;
    static constexpr int kMaxPerBand = 20000;

    // `onlyBand` empty: every band; otherwise that band (names without regard to case)
    // and its elements.
    explicit FillTrace(const QString &onlyBand = QString()) : m_onlyBand(onlyBand) {}

    bool wants(const QString &band) const;
    void note(const TraceDecision &decision);

    const QList<TraceDecision> &decisions() const { return m_decisions; }
    QList<TraceDecision> decisionsFor(const QString &band) const;
    // Decisions of `band` left out once it had kMaxPerBand.
    int dropped(const QString &band) const { return m_dropped.value(band.toUpper()); }
    // "page 2, record 14: band Detail: <text>", one line each, with the counts left out.
    QStringList lines() const;

private:
    QString m_onlyBand;
    QList<TraceDecision> m_decisions;
    QHash<QString, int> m_kept;      // upper-case band name -> decisions kept
    QHash<QString, int> m_keptOnPage;   // upper-case band name and page -> decisions kept
    QHash<QString, int> m_dropped;
};
