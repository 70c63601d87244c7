// Side panel of the procedures page: the values of the one selected procedure.
#pragma once

#include "ui/gradientpanel.h"

class CManip;
class CMyStaticText;

// The panel's value texts, in order.
enum EManipPanelValue
{
    MANIP_PANEL_NAME,
    MANIP_PANEL_LEVEL,
    MANIP_PANEL_DATE,
    MANIP_PANEL_USER,
    MANIP_PANEL_VALUE_COUNT
};

class CManipPanel : public CGradientPanel
{
public:
    explicit CManipPanel(wxWindow* parent);

    // Shows the procedure's values, or empties every text without one.
    void ShowManip(const CManip* manip);
    CMyStaticText* GetValueText(int value) const;

protected:
    void CreateControls();

private:
    CMyStaticText* values[MANIP_PANEL_VALUE_COUNT] = {};
};
