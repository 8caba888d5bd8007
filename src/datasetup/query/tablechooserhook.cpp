/*
 * Keeps one chooser for the whole program, empty until the setter is called.
 */
#include "tablechooserhook.h"

namespace {
QueryTableChooser &installed()
{
    static QueryTableChooser chooser;
    return chooser;
}
}

void setQueryTableChooser(QueryTableChooser chooser)
{
    installed() = std::move(chooser);
}

const QueryTableChooser &queryTableChooser()
{
    return installed();
}
