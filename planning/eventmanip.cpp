#include "planning/eventmanip.h"

#include "model/manip.h"
#include "planning/manipdialog.h"

#include <utility>

namespace
{
ManipEditor& Editor()
{
    static ManipEditor editor;
    return editor;
}
}

bool EditManip(wxWindow* parent, const wxString& title, CManip& manip)
{
    if (Editor())
        return Editor()(parent, title, manip);
    return EditManip(parent, manip, title);
}

ManipEditor SetManipEditor(ManipEditor editor)
{
    ManipEditor previous = std::move(Editor());
    Editor() = std::move(editor);
    return previous;
}
