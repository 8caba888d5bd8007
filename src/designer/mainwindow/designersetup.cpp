/*
 * Hands the designer's class set-up to the shared program class registration.
 */
#include "designersetup.h"

#include "reportfile/programclasses.h"

void SetUpDesignerClasses()
{
    registerProgramClasses();
}
