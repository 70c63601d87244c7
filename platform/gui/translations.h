// The toolkit's own texts (the caption of its error boxes, "Details", its image and file errors) in the
// user's language, from the catalogue that Debian ships with wxWidgets (package wx3.2-i18n).
#pragma once

// Loads the toolkit's catalogue for the language of the environment; false when there is none for it.
bool LoadToolkitTranslations();

// The same on a worker thread, FinishToolkitTranslations waiting for it and giving its result. Nothing
// that reads the toolkit's texts or its paths (its boxes, its log, a reader on another thread) may run
// in between.
void StartToolkitTranslations();
bool FinishToolkitTranslations();
