/*
 * Stores and hands out the table chooser through dialogPlugins(), under the type
 * QueryTableChooser.
 */
#include "tablechooserhook.h"

#include "core/dialogplugins.h"

void setQueryTableChooser(QueryTableChooser chooser)
{
    dialogPlugins().set<QueryTableChooser>(std::move(chooser));
}

const QueryTableChooser &queryTableChooser()
{
    return dialogPlugins().get<QueryTableChooser>();
}
