/*
 * Keeps one function-local static set, created unset on first use.
 */
#include "querydialoghooks.h"

QueryDialogHooks &queryDialogHooks()
{
    static QueryDialogHooks hooks;
    return hooks;
}
