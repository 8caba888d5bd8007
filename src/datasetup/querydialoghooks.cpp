/*
 * Hands out the editable hook set, looked up by type in dialogPlugins.
 */
#include "querydialoghooks.h"

#include "core/dialogplugins.h"

QueryDialogHooks &queryDialogHooks()
{
    return dialogPlugins().edit<QueryDialogHooks>();
}
