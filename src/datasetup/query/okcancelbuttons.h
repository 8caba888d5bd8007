#pragma once

class QDialog;
class QDialogButtonBox;

// "OK" (OKButton, the default) and "Cancel" (CancelButton) for a query window, wired to
// its accept and reject.
QDialogButtonBox *MakeOkCancelButtons(QDialog *dialog);
