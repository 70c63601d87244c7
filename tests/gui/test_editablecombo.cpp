// Editable combo boxes, as every dialog of the program makes them: one Tab stop each, and an empty one
// that does not look disabled. Checked on the article dialog with the real keyboard.
#include "guitest.h"

#include "model/document.h"
#include "platform/gui/gtkstyle.h"
#include "stock/articledialog.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <memory>
#include <vector>

namespace
{
void CollectToggleButtons(GtkWidget* widget, gpointer data)
{
    if (GTK_IS_TOGGLE_BUTTON(widget))
        static_cast<std::vector<GtkWidget*>*>(data)->push_back(widget);
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CollectToggleButtons, data);
}

// The arrow buttons inside a combo box.
std::vector<GtkWidget*> Arrows(wxComboBox* combo)
{
    std::vector<GtkWidget*> buttons;
    gtk_container_forall(GTK_CONTAINER(combo->GetHandle()), CollectToggleButtons, &buttons);
    return buttons;
}

class EditableCombo : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallGtkStyle();
        g_document.Clear();
        g_document.AddDefaultUser();
        g_document.AddDefaultProvider(); // one provider; no room at all
        dialog = std::make_unique<CArticleDialog>(nullptr, "Nouvel article", ARTICLE_DIALOG_STOCK);
        ASSERT_TRUE(guitest::ShowAndWait(dialog.get()));
        guitest::Flush();
    }
    void TearDown() override
    {
        dialog.reset();
        g_document.Clear();
    }

    // Focuses a combo box's field as a click would, then presses Tab and types.
    void TabAndType(wxComboBox* combo, const wxString& text)
    {
        wxUIActionSimulator keyboard;
        ASSERT_TRUE(guitest::ClickToFocus(keyboard, combo, wxPoint(10, combo->GetSize().y / 2)));
        keyboard.Char(WXK_TAB);
        keyboard.Text(text.utf8_str());
        guitest::Flush();
    }

    std::unique_ptr<CArticleDialog> dialog;
};
}

TEST_F(EditableCombo, TabGoesFromTheFieldToTheNextControl)
{
    TabAndType(dialog->GetProviderCombo(), "R1");
    EXPECT_TRUE(guitest::WaitFor([this] { return dialog->GetReferenceText()->GetValue() == "R1"; }))
        << dialog->GetReferenceText()->GetValue().utf8_str();
    EXPECT_TRUE(dialog->GetProviderCombo()->GetValue().empty());

    TabAndType(dialog->GetLocationCombo(), "vu");
    EXPECT_TRUE(guitest::WaitFor([this] { return dialog->GetCommentText()->GetValue() == "vu"; }))
        << dialog->GetCommentText()->GetValue().utf8_str();
}

TEST_F(EditableCombo, ArrowsTakeNoFocusAndStayUsableWithoutEntries)
{
    ASSERT_EQ(dialog->GetLocationCombo()->GetCount(), 0u);
    for (wxComboBox* combo : {dialog->GetProviderCombo(), dialog->GetTypeCombo(), dialog->GetLocationCombo()})
    {
        const std::vector<GtkWidget*> arrows = Arrows(combo);
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_FALSE(gtk_widget_get_can_focus(arrows[0]));
        EXPECT_TRUE(gtk_widget_is_sensitive(arrows[0]));
        EXPECT_EQ(gtk_combo_box_get_button_sensitivity(GTK_COMBO_BOX(combo->GetHandle())), GTK_SENSITIVITY_ON);
    }
}
