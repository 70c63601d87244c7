// The access check at the start of every guarded command.
#pragma once

// True when the current user's level reaches the one required; otherwise shows the refusal over
// the application's top window.
bool CheckAccessLevel(int level);
// The same without the refusal, for what a lower level quietly does not do.
bool HasAccessLevel(int level);
