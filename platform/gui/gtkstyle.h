// Lower minimum heights and padding of GTK 3 controls, so layouts in dialog units fit.
#pragma once

// Installs the application's style sheet on the default screen (once; later calls do nothing).
void InstallGtkStyle();
