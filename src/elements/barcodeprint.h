#pragma once

// The barcode element's printing, registered as its renderer (registerElementClasses
// calls this). The design surface draws it through the same renderer with the element's
// designValue().
void registerBarcodeRenderer();
