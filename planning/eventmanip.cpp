#include "planning/eventmanip.h"

#include "model/manip.h"

#include <utility>

namespace
{
ManipEditor& Editor()
{
    static ManipEditor editor;
    return editor;
}

bool ShowManipDialog(wxWindow*, const wxString&, CManip&)
{
    // The procedure dialog is not part of the program yet: nothing is edited.
    return false;
}
}

bool EditManip(wxWindow* parent, const wxString& title, CManip& manip)
{
    if (Editor())
        return Editor()(parent, title, manip);
    return ShowManipDialog(parent, title, manip);
}

ManipEditor SetManipEditor(ManipEditor editor)
{
    ManipEditor previous = std::move(Editor());
    Editor() = std::move(editor);
    return previous;
}
