#pragma once

class TQRFunctionLibrary;

// Adds the designer's 78 functions to the function library, after the engine's own, in
// their fixed order, with vendor tag "ZEPH". A name the library already holds is skipped,
// so calling it again (tests, the command line) changes nothing.
void registerDesignerFunctions();
void registerDesignerFunctions(TQRFunctionLibrary &library);

// How many functions the designer adds.
int designerFunctionCount();
