#pragma once

// Registers the VAT report export program's dialog template and string table (and the shared message
// box); safe to call more than once.
void RegisterVatExportResources();
