#pragma once

class DesignerDialogRegistry;

// The program's dialog registry, filled with every dialog the program has and installed
// as the designer's provider. Called once at start, before any designer window opens.
DesignerDialogRegistry &installDesignerDialogs();
