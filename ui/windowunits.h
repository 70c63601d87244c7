// Lengths and decimal numbers through windows: millimetres on a device context, numbers in text fields.
#pragma once

#include <wx/gdicmn.h>

class wxDC;
class wxTextCtrl;

wxSize MmToPixels(wxDC& dc, double width, double height);
wxRealPoint PixelsToMm(wxDC& dc);

void SetTextDouble(double value, wxTextCtrl* control);
double GetTextDouble(wxTextCtrl* control);
