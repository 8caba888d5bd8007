/*
 * Prepares a command's run through the registration that QuillonProgram also uses.
 */
#include "clisetup.h"

#include "reportfile/programclasses.h"

void SetUpCliRun()
{
    registerProgramClasses();
}
