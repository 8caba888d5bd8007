/*
 * Registers the data classes first, then the engine classes.
 */
#include "clisetup.h"

#include "data/registerdata.h"
#include "engine/registerengine.h"

void SetUpCliRun()
{
    registerDataClasses();
    registerEngineClasses();
}
