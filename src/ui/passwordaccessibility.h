#pragma once

// Assistive tools (screen readers, and on Linux any program on the accessibility bus) read a
// text field's content through its accessible interface. Qt Quick's own interface of a text
// field hands out what was typed even when the field hides it behind dots, and forgets the
// field's name. Once installed, every text field that hides its text answers such tools with
// an interface of ours instead: an editable password field with the field's name, its place
// on the screen and no text at all. Fields that show their text keep Qt Quick's interface.

// Installs the password fields' interface. Call it once the application object exists and
// before the first window is made; calling it again changes nothing.
void installPasswordAccessibility();
