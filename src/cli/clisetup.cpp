#include "clisetup.h"

#include "data/registerdata.h"

void SetUpCliRun()
{
    registerDataClasses();
}
