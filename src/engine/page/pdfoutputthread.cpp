#include "pdfoutputthread.h"

#include "pageexport.h"
#include "pagemodel.h"
#include "pdffile.h"

#include <QDir>
#include <QPdfWriter>

#include <atomic>
#include <thread>

struct PdfOutputThread::Private {
    const PageModel &pages;
    QString fileName;
    QString title;
    std::atomic<int> written{0};
    std::atomic<bool> discarded{false};
    bool ok = false;
    QString error;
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
        bool painting = true;
        {
            PageExport::PageSequence sequence(file.writer());
            for (int i = 0; painting && pages.waitForPage(i); ++i) {
                painting = sequence.add(pages.page(i));
                if (painting)
                    ++written;
            }
            painting = painting && sequence.end();
        }
        if (!painting) {
            error = QStringLiteral("cannot write '%1'").arg(QDir::toNativeSeparators(fileName));
            return;
        }
        if (discarded)
            error = QStringLiteral("the output was abandoned");
        else
            ok = file.commit(&error);
    }
};

PdfOutputThread::PdfOutputThread(const PageModel &pages, const QString &fileName, const QString &title)
    : d(std::make_unique<Private>(pages, fileName, title))
{
    d->thread = std::thread([p = d.get()] { p->write(); });
}

PdfOutputThread::~PdfOutputThread()
{
    if (d->thread.joinable())
        d->thread.join();
}

bool PdfOutputThread::wait(QString *error)
{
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
