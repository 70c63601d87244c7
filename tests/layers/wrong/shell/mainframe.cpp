// The top layer may include every folder below it: nothing here is refused.
#include "labels/labelview.h"
#include "model/document.h"
#include "planning/calendarview.h"
#include "platform/gui/messagebox.h"
#include "shell/options.h"
#include "stock/stockchildview.h"
#include "ui/drawing.h"
