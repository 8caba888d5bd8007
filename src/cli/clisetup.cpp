#include "clisetup.h"

void SetUpCliRun()
{
}
