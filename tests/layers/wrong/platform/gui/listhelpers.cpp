// A window stand-in in a subfolder of platform/ that reaches up into the model: refused as well.
#include "platform/gui/listhelpers.h"
#include "model/document.h"
