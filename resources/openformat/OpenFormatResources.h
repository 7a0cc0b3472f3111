#pragma once

// Registers the open-format export program's dialog template and strings; safe to call more than once.
void RegisterOpenFormatResources();
