/*
 * Runs a PdfFile on a std::thread that takes pages from the model as they become available. The
 * caller's thread talks to it through two atomics and an outline under a mutex. The result fields
 * have no lock: they are written by the thread and meant to be read after it is joined.
 */
#include "pdfoutputthread.h"

#include "pagemodel.h"
#include "pdffile.h"

#include <QMutex>

#include <atomic>
#include <thread>

struct PdfOutputThread::Private {
    // Held by reference, so the model must outlive the thread.
    const PageModel &pages;
    QString fileName;
    QString title;
    std::atomic<int> written{0};
    std::atomic<bool> discarded{false};
    bool ok = false;
    QString error;
    QString bookmarkProblem;
    QMutex outlineLock;
    QList<OutlineEntry> outline;
    std::thread thread;

    Private(const PageModel &model, const QString &file, const QString &pdfTitle)
        : pages(model), fileName(file), title(pdfTitle)
    {
    }

    void write()
    {
        PdfFile file(fileName, title);
        if (!file.open(&error))
            return;
        // Stops when the model has no page i to give or the file refuses one.
        for (int i = 0; pages.waitForPage(i) && file.add(pages.page(i)); ++i)
            ++written;
        {
            // Read only after the last page, so an outline set while pages were still being
            // written is included.
            QMutexLocker locker(&outlineLock);
            file.setOutline(outline);
        }
        ok = file.close(!discarded, &error);
        bookmarkProblem = file.bookmarkProblem();
    }
};

PdfOutputThread::PdfOutputThread(const PageModel &pages, const QString &fileName, const QString &title)
    : d(std::make_unique<Private>(pages, fileName, title))
{
    // Started once Private is fully built; the raw pointer stays valid because the destructor
    // joins before `d` is freed.
    d->thread = std::thread([p = d.get()] { p->write(); });
}

PdfOutputThread::~PdfOutputThread()
{
    if (d->thread.joinable())
        d->thread.join();
}

bool PdfOutputThread::wait(QString *error)
{
    // A later call finds nothing to join and returns the same result.
    if (d->thread.joinable())
        d->thread.join();
    if (!d->ok && error)
        *error = d->error;
    return d->ok;
}

void PdfOutputThread::discard()
{
    d->discarded = true;
}

int PdfOutputThread::pagesWritten() const
{
    return d->written;
}

void PdfOutputThread::setOutline(const QList<OutlineEntry> &entries)
{
    QMutexLocker locker(&d->outlineLock);
    d->outline = entries;
}

QString PdfOutputThread::bookmarkProblem() const
{
    return d->bookmarkProblem;
}
