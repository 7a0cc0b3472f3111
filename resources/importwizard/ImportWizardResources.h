#pragma once

// Registers the import wizard's page templates and string table (and the shared ones); safe to call
// more than once.
void RegisterImportWizardResources();
