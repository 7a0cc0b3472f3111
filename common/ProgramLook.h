#pragma once

// What every program of the system sets once its application object exists: right-to-left layout, a font
// that shows Hebrew, and Qt's own texts (its standard buttons and menus) in Hebrew where installed.
void SetUpProgramLook();
