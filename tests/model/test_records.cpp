// Records: constructor defaults, stamping, product identity, booking times and procedure copies.
#include <gtest/gtest.h>

#include "model/article.h"
#include "model/dates.h"
#include "model/document.h"
#include "model/event.h"
#include "model/manip.h"

#include <cmath>
#include <memory>
#include <type_traits>

static_assert(!std::is_copy_constructible<CManip>::value && !std::is_copy_assignable<CManip>::value,
              "a procedure owns its articles");
static_assert(!std::is_copy_constructible<CDocument>::value && !std::is_copy_assignable<CDocument>::value,
              "the document owns every record");

namespace
{
// Records stamp themselves with the global document's current user: start and end with nobody.
class Records : public testing::Test
{
protected:
    void SetUp() override { g_document.Clear(); }
    void TearDown() override { g_document.Clear(); }
};

wxDateTime At(int day, int hour, int minute)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Dec, 2026,
                      static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute));
}

CArticle Product(const wxString& name, const wxString& provider, const wxString& reference, double price)
{
    CArticle article;
    article.name = name;
    article.provider = provider;
    article.reference = reference;
    article.price = price;
    return article;
}

std::unique_ptr<CEvent> Booking(const wxDateTime& start, const wxDateTime& end)
{
    auto event = std::make_unique<CEvent>();
    event->start = start;
    event->end = end;
    return event;
}
}

TEST_F(Records, DefaultsWhileNobodyIsLoggedIn)
{
    const CArticle article;
    EXPECT_EQ(article.name, "Nouvel article");
    EXPECT_EQ(article.date, wxDateTime::Today());
    EXPECT_TRUE(article.userName.empty());
    EXPECT_TRUE(article.provider.empty() && article.reference.empty() && article.unit.empty());
    EXPECT_EQ(article.price, 0);
    EXPECT_EQ(article.count, 0);
    EXPECT_EQ(article.total, 0);

    const CEvent event;
    EXPECT_EQ(event.name, wxS("Nouvel évènement"));
    EXPECT_TRUE(event.teacher.empty());
    EXPECT_FALSE(event.start.IsValid());
    EXPECT_FALSE(event.end.IsValid());
    EXPECT_EQ(event.slots, 1);
    EXPECT_EQ(event.box, wxRect());
    EXPECT_EQ(event.user, nullptr);

    const CManip manip;
    EXPECT_EQ(manip.name, "Nouvelle manipulation");
    EXPECT_TRUE(manip.articles.empty());

    const CUser user;
    EXPECT_EQ(user.name, "Nouvel utilisateur");
    EXPECT_TRUE(user.password.empty());
    EXPECT_EQ(user.level, 0);
    EXPECT_FALSE(user.builtIn);
    EXPECT_EQ(CProvider().name, "Nouveau fournisseur");
}

TEST_F(Records, NewRecordsAndTouchCarryTheCurrentUser)
{
    g_document.AddDefaultUser();
    const CEvent event;
    EXPECT_EQ(event.userName, "Administrateur");
    EXPECT_EQ(event.teacher, "Administrateur");

    CArticle article;
    article.date = wxDateTime(1, wxDateTime::Jan, 2001, 10, 0);
    article.userName = "Ancien";
    article.Touch();
    EXPECT_EQ(article.date, wxDateTime::Today());
    EXPECT_EQ(article.date.GetHour(), 0);
    EXPECT_EQ(article.userName, "Administrateur");
}

TEST_F(Records, IsSameProductIgnoresCaseAndTinyPriceDifferences)
{
    const CArticle base = Product("Acide", "Alpha", "R-12", 1.5);
    const struct
    {
        const wxString name, provider, reference;
        double price;
        bool same;
    } cases[] = {
        {"ACIDE", "ALPHA", "r-12", 1.5 + 1e-7, true},
        {"Acide", "Alpha", "R-12", 1.5 + std::ldexp(1.0, -23), true},
        {"Acide", "Alpha", "R-12", 1.5 - std::ldexp(1.0, -23), true},
        {"Acide", "Alpha", "R-12", 1.5 + std::ldexp(1.0, -22), false},
        {"Acide", "Alpha", "R-12", 1.51, false},
        {"Acide", "Alpha", "R-13", 1.5, false},
        {"Acide", "Beta", "R-12", 1.5, false},
        {"Acide ", "Alpha", "R-12", 1.5, false},
    };
    for (const auto& c : cases)
    {
        const CArticle other = Product(c.name, c.provider, c.reference, c.price);
        EXPECT_EQ(base.IsSameProduct(other), c.same) << c.name << " " << c.reference << " " << c.price;
        EXPECT_EQ(other.IsSameProduct(base), c.same) << c.name << " " << c.reference << " " << c.price;
    }

    CArticle ether = base;
    ether.name = wxS("Éther");
    CArticle lower = base;
    lower.name = wxS("éther");
    EXPECT_TRUE(ether.IsSameProduct(lower));
}

TEST_F(Records, CopyProductAndAssignment)
{
    CArticle source = Product("Acide", "Alpha", "R-12", 2.25);
    source.count = 7;
    source.threshold = 3;
    source.location = "Salle 1";
    source.comment = "Sous la hotte";
    source.total = 15.75;
    source.quantity = 0.5;
    source.unit = "ml";
    source.recipient = "Professeur";
    source.type = "Consommable";
    source.date = wxDateTime(2, wxDateTime::Mar, 2020);
    source.userName = "Dupont";

    CArticle target;
    target.count = 1;
    target.comment = "garde";
    target.CopyProduct(source);
    EXPECT_EQ(target.name, "Acide");
    EXPECT_EQ(target.provider, "Alpha");
    EXPECT_EQ(target.reference, "R-12");
    EXPECT_EQ(target.price, 2.25);
    EXPECT_EQ(target.count, 1);
    EXPECT_EQ(target.comment, "garde");
    EXPECT_EQ(target.date, wxDateTime::Today());

    CArticle copy;
    copy = source;
    const CArticle constructed(source);
    for (const CArticle* a : {static_cast<const CArticle*>(&copy), &constructed})
    {
        EXPECT_EQ(a->count, 7);
        EXPECT_EQ(a->threshold, 3);
        EXPECT_EQ(a->location, "Salle 1");
        EXPECT_EQ(a->total, 15.75);
        EXPECT_EQ(a->quantity, 0.5);
        EXPECT_EQ(a->unit, "ml");
        EXPECT_EQ(a->recipient, "Professeur");
        EXPECT_EQ(a->type, "Consommable");
        EXPECT_EQ(a->date, source.date);
        EXPECT_EQ(a->userName, "Dupont");
    }
}

TEST_F(Records, SetDefaultEndIsOneHourLater)
{
    CEvent event;
    event.start = At(14, 23, 30);
    event.SetDefaultEnd();
    EXPECT_EQ(event.end, At(15, 0, 30));
    event.start = At(14, 10, 0);
    event.SetDefaultEnd();
    EXPECT_EQ(event.end, At(14, 11, 0));

    event.start = wxDateTime();
    event.SetDefaultEnd();
    EXPECT_FALSE(event.end.IsValid());
}

TEST_F(Records, Overlaps)
{
    const wxDateTime unset;
    const struct
    {
        wxDateTime aStart, aEnd, bStart, bEnd;
        bool overlap;
    } cases[] = {
        {At(14, 10, 0), At(14, 11, 0), At(14, 11, 0), At(14, 12, 0), false},
        {At(14, 10, 0), At(14, 11, 0), At(14, 10, 30), At(14, 12, 0), true},
        {At(14, 9, 0), At(14, 12, 0), At(14, 10, 0), At(14, 11, 0), true},
        {At(14, 10, 0), At(14, 11, 0), At(15, 10, 0), At(15, 11, 0), false},
        {unset, unset, At(14, 10, 0), At(14, 11, 0), false},
        {unset, unset, unset, unset, false},
    };
    for (const auto& c : cases)
    {
        const auto a = Booking(c.aStart, c.aEnd);
        const auto b = Booking(c.bStart, c.bEnd);
        EXPECT_EQ(a->Overlaps(*b), c.overlap) << DateTimeToString(c.aStart) << " " << DateTimeToString(c.bStart);
        EXPECT_EQ(b->Overlaps(*a), c.overlap) << DateTimeToString(c.aStart) << " " << DateTimeToString(c.bStart);
    }
}

TEST_F(Records, CompareEventsSortsByStartThenLongerFirst)
{
    CEventArray events;
    CEvent* shortOne = Booking(At(14, 10, 0), At(14, 11, 0)).release();
    CEvent* longOne = Booking(At(14, 10, 0), At(14, 12, 0)).release();
    CEvent* early = Booking(At(14, 8, 0), At(14, 9, 0)).release();
    CEvent* unsetStart = Booking(wxDateTime(), At(14, 9, 0)).release();
    CEvent* farFuture = Booking(wxDateTime(1, wxDateTime::Jan, 2100), wxDateTime(2, wxDateTime::Jan, 2100)).release();
    for (CEvent* e : {shortOne, longOne, early, unsetStart})
        events.Add(e);
    events.Sort(CompareEvents);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], unsetStart);
    EXPECT_EQ(events[1], early);
    EXPECT_EQ(events[2], longOne);
    EXPECT_EQ(events[3], shortOne);

    EXPECT_EQ(CompareEvents(&shortOne, &shortOne), 0);
    EXPECT_EQ(CompareEvents(&shortOne, &longOne), 1);
    EXPECT_EQ(CompareEvents(&longOne, &shortOne), -1);
    // Beyond what 32-bit seconds hold, a time counts as unset: no overflow, a plain order.
    EXPECT_EQ(CompareEvents(&farFuture, &early), -1);
    EXPECT_EQ(CompareEvents(&early, &farFuture), 1);
    delete farFuture;
    WX_CLEAR_ARRAY(events);
}

TEST_F(Records, CopyToMakesAnIndependentDeepCopy)
{
    auto source = std::make_unique<CManip>();
    source->name = "Titrage";
    source->level = "2 nde";
    source->recipe = "Verser\nAgiter";
    source->files.Add("/home/prof/fiche & notes.pdf");
    source->date = wxDateTime(5, wxDateTime::May, 2024);
    source->userName = "Dupont";
    for (const char* name : {"Burette", "Soude"})
    {
        CArticle* article = new CArticle;
        article->name = name;
        article->quantity = 25;
        article->unit = "ml";
        source->articles.Add(article);
    }

    CManip target;
    target.articles.Add(new CArticle);
    target.files.Add("ancien.pdf");
    source->CopyTo(target);
    source.reset();

    EXPECT_EQ(target.name, "Titrage");
    EXPECT_EQ(target.level, "2 nde");
    EXPECT_EQ(target.recipe, "Verser\nAgiter");
    ASSERT_EQ(target.files.size(), 1u);
    EXPECT_EQ(target.files[0], "/home/prof/fiche & notes.pdf");
    EXPECT_EQ(target.date, wxDateTime(5, wxDateTime::May, 2024));
    EXPECT_EQ(target.userName, "Dupont");
    ASSERT_EQ(target.articles.size(), 2u);
    EXPECT_EQ(target.articles[0]->name, "Burette");
    EXPECT_EQ(target.articles[1]->name, "Soude");
    EXPECT_EQ(target.articles[1]->quantity, 25);

    target.CopyTo(target);
    ASSERT_EQ(target.articles.size(), 2u);
    EXPECT_EQ(target.articles[0]->name, "Burette");

    target.Clear();
    EXPECT_TRUE(target.articles.empty());
    EXPECT_TRUE(target.files.empty());
    EXPECT_EQ(target.name, "Titrage");
}
