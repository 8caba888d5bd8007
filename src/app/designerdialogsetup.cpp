#include "designerdialogsetup.h"

#include "designerdialogregistry.h"

// Each dialog module plugs in here with one line:
//     registry.add(DesignerDialogs::Dialog::Kind, [](const DesignerDialogs::Request &r) { ... });
DesignerDialogRegistry &installDesignerDialogs()
{
    static DesignerDialogRegistry registry;
    setDesignerDialogs(&registry);
    return registry;
}
