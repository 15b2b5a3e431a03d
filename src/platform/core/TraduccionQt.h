#pragma once

// Qt's own texts (standard buttons, file and print dialogs, context menus) in Spanish: loads
// Qt's Spanish translation from Qt's translations folder into the running application. False
// when the translation is not installed; the texts then stay in English.
bool CargarTraduccionQt();
