#pragma once

// What every program of the system sets once its application object exists: right-to-left layout, a font
// that shows Hebrew, and Qt's own texts in the interface's language.
void SetUpProgramLook();
