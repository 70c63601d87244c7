// The message boxes: their look per style, and the real GTK box answered from outside as a user would.
#include "guitest.h"

#include "platform/gui/messagebox.h"

#include <wx/frame.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Buttons(const CMessageBoxLook& look)
{
    std::vector<std::string> buttons;
    for (const CMessageBoxButton& button : look.buttons)
        buttons.push_back(button.label.utf8_string() + "=" + std::to_string(button.answer));
    return buttons;
}
}

// The styles the program uses (one kind each), and the defaults they imply.
TEST(MessageBox, EachKindHasTheThemesIconAndItsButtons)
{
    const std::string ok = "OK=" + std::to_string(wxOK);
    const std::string yes = "Oui=" + std::to_string(wxYES);
    const std::string no = "Non=" + std::to_string(wxNO);
    const std::string cancel = "Annuler=" + std::to_string(wxCANCEL);
    const struct
    {
        const char* what;
        long style;
        const char* icon;
        std::vector<std::string> buttons;
        int defaultAnswer, closeAnswer;
    } cases[] = {
        {"refusal, failed open or save", wxOK | wxICON_ERROR, "dialog-error", {ok}, wxOK, wxOK},
        {"validation notice, read-only notice", wxOK | wxICON_EXCLAMATION, "dialog-warning", {ok}, wxOK, wxOK},
        {"search without result, about", wxOK | wxICON_INFORMATION, "dialog-information", {ok}, wxOK, wxOK},
        {"deletion: closing it says no", wxYES_NO | wxICON_QUESTION, "dialog-question", {no, yes}, wxYES, wxNO},
        {"replacing the stock", wxYES_NO | wxICON_EXCLAMATION, "dialog-warning", {no, yes}, wxYES, wxNO},
        {"unsaved changes", wxYES_NO | wxCANCEL | wxICON_QUESTION, "dialog-question", {no, cancel, yes}, wxYES,
         wxCANCEL},
        {"no by default", wxYES_NO | wxNO_DEFAULT, "", {no, yes}, wxNO, wxNO},
        {"OK and cancel", wxOK | wxCANCEL, "", {cancel, ok}, wxOK, wxCANCEL},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        const CMessageBoxLook look = DescribeMessageBox(test.style);
        EXPECT_EQ(look.icon, test.icon);
        EXPECT_EQ(Buttons(look), test.buttons);
        EXPECT_EQ(look.defaultAnswer, test.defaultAnswer);
        EXPECT_EQ(look.closeAnswer, test.closeAnswer);
    }
}

namespace
{
// What the box on screen showed, and the response given to it.
struct CSeenBox
{
    std::string title, text, icon;
    std::vector<std::string> buttons;
    gint respond = GTK_RESPONSE_NONE;
    bool seen = false;
};

gboolean AnswerBox(gpointer data)
{
    auto* seen = static_cast<CSeenBox*>(data);
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* box = nullptr;
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            box = GTK_WIDGET(item->data);
    g_list_free(windows);
    if (!box)
        return G_SOURCE_CONTINUE;
    seen->seen = true;
    seen->title = gtk_window_get_title(GTK_WINDOW(box));
    gchar* text = nullptr;
    g_object_get(box, "text", &text, nullptr);
    seen->text = text ? text : "";
    g_free(text);
    GtkWidget* image = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(box));
    const gchar* icon = nullptr;
    if (image && GTK_IS_IMAGE(image))
        gtk_image_get_icon_name(GTK_IMAGE(image), &icon, nullptr);
    seen->icon = icon ? icon : "";
    // The buttons as they stand from left to right.
    GtkWidget* area = gtk_dialog_get_action_area(GTK_DIALOG(box));
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* item = children; item; item = item->next)
        if (GTK_IS_BUTTON(item->data))
            seen->buttons.push_back(gtk_button_get_label(GTK_BUTTON(item->data)));
    g_list_free(children);
    gtk_dialog_response(GTK_DIALOG(box), seen->respond);
    return G_SOURCE_REMOVE;
}

int ShowAndAnswer(const wxString& text, long style, gint respond, CSeenBox& seen, wxWindow* parent)
{
    seen.respond = respond;
    const guint source = g_timeout_add(50, AnswerBox, &seen);
    const int answer = ShowMessageBox(text, style, parent);
    if (!seen.seen)
        g_source_remove(source);
    return answer;
}
}

TEST(MessageBox, TheRealBoxShowsTheIconTextAndFrenchButtons)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tessaroc", wxPoint(0, 0), wxSize(400, 300));
    ASSERT_TRUE(guitest::ShowAndWait(frame));

    CSeenBox question;
    const int answer = ShowAndAnswer(wxS("Voulez-vous vraiment supprimer l'article \"<Éther> & co\" du stock?"),
                                     wxYES_NO | wxICON_QUESTION, GTK_RESPONSE_NO, question, frame);
    ASSERT_TRUE(question.seen);
    EXPECT_EQ(answer, wxNO);
    EXPECT_EQ(question.title, "Tessaroc");
    EXPECT_EQ(question.text, "Voulez-vous vraiment supprimer l'article \"<\xc3\x89ther> & co\" du stock?");
    EXPECT_EQ(question.icon.rfind("dialog-question", 0), 0u) << question.icon;
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"_Non", "_Oui"}));

    // Closed without an answer: the safe one.
    CSeenBox closed;
    EXPECT_EQ(ShowAndAnswer("Remplacer?", wxYES_NO | wxICON_EXCLAMATION, GTK_RESPONSE_DELETE_EVENT, closed, frame),
              wxNO);
    CSeenBox refusal;
    EXPECT_EQ(ShowAndAnswer("Refus.\r\nDeux lignes.", wxOK | wxICON_ERROR, GTK_RESPONSE_OK, refusal, frame), wxOK);
    EXPECT_EQ(refusal.icon.rfind("dialog-error", 0), 0u) << refusal.icon;
    EXPECT_EQ(refusal.text, "Refus.\nDeux lignes.");
    EXPECT_EQ(refusal.buttons, (std::vector<std::string>{"_OK"}));

    CSeenBox unsaved;
    EXPECT_EQ(ShowAndAnswer("Enregistrer?", wxYES_NO | wxCANCEL | wxICON_QUESTION, GTK_RESPONSE_CANCEL, unsaved,
                            frame),
              wxCANCEL);
    EXPECT_EQ(unsaved.buttons, (std::vector<std::string>{"_Non", "_Annuler", "_Oui"}));
    frame->Destroy();
    guitest::Flush();
}
