// A model file that reaches up into the windows: the layer check must refuse it.
#include "model/record.h"
#include "ui/drawing.h"
