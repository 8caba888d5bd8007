#pragma once

#include "engine/fill/printedrow.h"

#include <QDataStream>
#include <QTemporaryFile>

#include <memory>

// The printed rows of a fill, kept for a later export (the preview fills once and may save
// in any format afterwards). Rows go to a temporary file as they come, so a long report
// keeps no more of them in memory than one.
class PrintedRowStore
{
public:
    PrintedRowStore() = default;
    PrintedRowStore(const PrintedRowStore &) = delete;
    PrintedRowStore &operator=(const PrintedRowStore &) = delete;

    void append(const PrintedRow &row);
    int count() const { return m_count; }
    // Forgets every row.
    void clear();
    // Whether a fill has handed rows over (an empty report has none but is complete).
    bool complete() const { return m_complete; }
    void setComplete(bool complete) { m_complete = complete; }

    // Hands every row to `take` in order; stops when it returns false. False when the
    // temporary file cannot be read back.
    bool forEach(const std::function<bool(const PrintedRow &)> &take) const;

private:
    std::unique_ptr<QTemporaryFile> m_file;
    int m_count = 0;
    bool m_complete = false;
    bool m_failed = false;
};
