#pragma once

class DesignerDialogRegistry;

// Fills `registry` with every dialog the program has and installs the hooks through which
// the dialogs open one another (expression builder, query dialogs, table chooser). The
// program calls it once as it is assembled; its destruction removes the hooks again.
void fillDesignerDialogs(DesignerDialogRegistry &registry);
