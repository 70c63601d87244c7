// The reference of the start-up benchmark: the toolkit's hello-world window, a frame with one text,
// titled "Bonjour". It stays open until it is killed.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

class CHelloApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bonjour", wxDefaultPosition, wxSize(800, 600));
        new wxStaticText(frame, wxID_ANY, "Bonjour");
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(CHelloApp);
