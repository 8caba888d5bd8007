#pragma once

// Installs the query dialogs into the Datasets dialog's hooks (querydialoghooks.h): a new
// or existing typed query opens the query dialog, a wizard query the SQL wizard, and the
// user may switch between them. The program calls it once at start-up.
void installQueryDialogs();
