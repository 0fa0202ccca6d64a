#pragma once

// The texts the screens' QML asks for with qsTr("LANG_…"): they come from the language tables
// in the current language, and every such binding shows the new language as soon as it changes.

class QQmlEngine;

// Installs the tables' translator on the application (once, however often it is called) and
// has the engine retranslate its QML whenever the language changes. Call it before the QML is
// loaded; calling it again for the same engine changes nothing.
void installScreenTexts(QQmlEngine &engine);
