/*
 * Builds the game's GUI from the real data files and checks it against what the game and the
 * player need: tagged widgets of the right type, images inside their atlas rectangles, a layout
 * that holds with the longest texts, and nothing clickable under the open country list. Pages
 * splits a container into groups of widgets shown together, and Containers and Everything walk the
 * widget tree through it. Covered, ContentArea and Absolute turn widgets into coordinates, which
 * Overlap and Inside then compare. The helpers read live widgets, so they work only between the
 * fixture's StartGUI and Quit.
 */
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/strings.h"
#include "engine/glwidget/button.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/label.h"
#include "engine/glwidget/slider.h"
#include "engine/glwidget/tabwindow.h"
#include "engine/glwidget/theme.h"
#include "engine/graphics/texturedata.h"
#include "game/app/helpline.h"
#include "tests/support/test_window.h"

namespace {

// The game's GUI as the game builds it, from the real files in data/.
class GameFiles : public ::testing::Test {
protected:
    // The order matters: the GUI's textures need the window's OpenGL context, and the file names
    // are relative to data/. If one of the ASSERTs fails, GoogleTest skips the test's body but
    // still calls TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(window.IsOpen()) << window.GetError();
        ASSERT_EQ(chdir(SourcePath("data").c_str()), 0);
        GLWidget::StartGUI("my.gui.debug");
    }

    void TearDown() override { GLWidget::Quit(); }

    // As a member it is destroyed after TearDown, so the GUI is shut down while its window still
    // exists.
    TestWindow window;
};

// A rectangle with x0 at the left and y0 at the bottom, since y grows upwards. The functions below
// expect x0 <= x1 and y0 <= y1.
struct Box {
    float x0, y0, x1, y1;
};

// The comparisons are strict, so boxes that merely touch do not overlap: with one from 0 to 1 and
// the next from 1 to 2, the test 1 < 1 fails.
bool Overlap(const Box& a, const Box& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool Inside(const Box& inner, const Box& outer)
{
    // Allows for rounding in sums of floats. Against an outer edge at 0.5, an inner edge at
    // 0.50005 still counts as inside and one at 0.5002 does not.
    const float slack = 1e-4f;
    return inner.x0 >= outer.x0 - slack && inner.x1 <= outer.x1 + slack && inner.y0 >= outer.y0 - slack &&
           inner.y1 <= outer.y1 + slack;
}

::std::ostream& operator<<(::std::ostream& out, const Box& b)
{
    return out << "(" << b.x0 << ", " << b.y0 << ", " << b.x1 << ", " << b.y1 << ")";
}

// What a widget covers on the screen, in its parent's content coordinates: its
// box, for a slider also the half knob left of its box, for a label also the
// lines its text wraps into.
Box Covered(GLWidget* w)
{
    Vector b = w->Getbbox();
    Box box{b.x, b.y, b.z, b.w};
    Theme* theme = w->GetTheme();
    if (dynamic_cast<Slider*>(w))
        box.x0 -= theme->GetMarkSize() / 2;
    if (Label* label = dynamic_cast<Label*>(w)) {
        Vector font = theme->GetFontSize();
        // All widgets share one font object, so it must be given this label's size before the text
        // is measured; otherwise the size left by another widget would count.
        GLWidget::GetFont().SetSize(font.x, font.y);
        std::string wrapped = label->Wrapped();
        float width = GLWidget::GetFont().Length(EscapeFormat(wrapped).c_str());
        // Line feeds plus one: a text without any is one line, and one with 14 of them is 15, an
        // empty last line included.
        float lines = static_cast<float>(substr_count(wrapped, "\n") + 1);
        // The text begins half a character's width right of the label's position. std::max means
        // that the text can enlarge the box but not shrink it.
        box.x1 = std::max(box.x1, w->GetPos().x + font.x / 2 + width);
        // A line takes 1.3 font heights. Three lines at a font height of 0.05 reach 3 * 1.3 * 0.05
        // = 0.195 above the label's position.
        box.y1 = std::max(box.y1, w->GetPos().y + lines * 1.3f * font.y);
    }
    return box;
}

// The widgets a container shows together: its children, and for a tab window
// the members of every tab, one tab at a time.
std::vector<std::vector<GLWidget*>> Pages(GLWidget* container)
{
    // Tabs stay in separate groups, because members of different tabs may share a place: they are
    // not shown at the same time.
    if (TabWindow* tabs = dynamic_cast<TabWindow*>(container)) {
        std::vector<std::vector<GLWidget*>> pages;
        for (const TabRecord& tab : tabs->GetTabs())
            pages.emplace_back(tab.members.begin(), tab.members.end());
        return pages;
    }
    // Any other container makes exactly one page, which is empty when it has no children.
    return {std::vector<GLWidget*>(container->GetChildren().begin(), container->GetChildren().end())};
}

// Puts the numbers from 1 to count in place of the letter N, one line each. "Country N" with a
// count of 2 gives "Country 1" and "Country 2", both ended by a line feed.
std::string Repeat(const std::string& line, int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += str_replace("N", std::to_string(i), line) + "\n";
    return text;
}

// The longest texts the game writes into each label, with the widest names
// its name patterns can give.
struct LongestText {
    // Several entries may have the same tag. They are tried one after the other, since the longest
    // text in characters need not be the widest or the one with the most lines.
    const char* tag;
    std::string text;
};
// Needs data/ as the working directory, because it reads help.txt by its bare name.
std::vector<LongestText> LongestTexts()
{
    std::vector<LongestText> longest;
    const std::string name1 = "Shumum", name2 = "Mum", town = "Muphphoung", time = "23:58:58";
    std::string cake = "Yesterday at " + time + ", " + name1 +
                       " (32) was baking a cake. It was a good cake. It was a chocolate cake. In many ways, and "
                       "with the benefit of hindsight, one could have forseen the tragedy which occured. The "
                       "chocolate was a siren call which one " +
                       name2 + " (16) could not resist. He stole that cake right out from under " + name1 +
                       "'s nose\nThe thief was caught and arrested by dutiful policemen shortly after, but his "
                       "actions have left a dark mark on the once fair town of " +
                       town + ".";
    std::string jaywalking = "Yesterday at " + time + ", " + name1 +
                             " was seen walking across a street right in front of a cart, without even looking "
                             "both ways! Truly this is a scandalous state of affairs - why would anyone commit "
                             "such a shocking offence?\nMore information will be presented as the situation "
                             "unfolds.";
    // Numbers such as -1.23457e+06 are what a C++ stream prints at its default six significant
    // digits, here for -1234567. This form is longer than the plain number, so it is the one to
    // make room for.
    longest = {
        {"funds", "Government funds: -1.23457e+06 doubloons"},
        {"date", "The date is 1358/12/31 23:59:59"},
        {"storelab", "Livestock: 10000000\nGrain: 20000000"},
        {"popinfo", "Population Statistics: \nTotal: 1000000\nFarmers: 1000000\nButchers: 1000000\nEducators: "
                    "1000000\nWarriors: 1000000\nDoctors: 1000000\nIdle: -1000000"},
        {"farmerslab", "Farmers: 100%"},
        {"butcherslab", "Butchers: 100%"},
        {"educatorslab", "Educators: 100%"},
        {"warriorslab", "Warriors: 100%"},
        {"doctorslab", "Doctors: 100%"},
        {"lrationlab", "Livestock Ration: 0.200"},
        {"grationlab", "Grain Ration: 0.400"},
        {"stockbuylab", "Livestock to Buy/Sell: 100000000"},
        {"grainbuylab", "Grain to Buy/Sell: 100000000"},
        {"finebuylab", "Fine Goods to Buy: 100000000"},
        {"continentinfo", "Continent Information: \nBuy Cost of Livestock, Grain. Sell Cost of Livestock, Grain.\n" +
                              Repeat("Country N: Schuphowph - 1.23456 1.23456 0.987654 0.987654", 12)},
        {"debuginfo", "The Justice level is 0.123457\nThe Crime level is 0.123457\n\nThe population's morale is "
                      "0.123457\nThe population's opinion is 0.123457\nThe military's recruits: 1350\nThe "
                      "military's average skill: 0.3\nThe military's weekly cost: 32.7098\nThe military "
                      "oppressing: 0\nThe military patrolling: 0.4\nThe famine chance: -1.23457e-05    Famine: "
                      "1    Famine Length: 15724800\nPlague: 1    Plague Length: 15724800\nRevolt: 0    Rebellion: 0"},
        {"paperlab", "Page 10\n" + cake},
        {"paperlab", "Page 10\n" + jaywalking},
        {"fps", "FPS: 10000"},
        {"speedlab", "Speed: 16 times"},
        {"speedlab", "Paused: rebellion"},
        {"speedlab", "Paused: grain low"},
        {"forecast", "Livestock -1234567 a week: lasts 104 weeks at this ration\nGrain -1234567 a week: lasts "
                     "104 weeks at this ration\nFunds -12345 a week: below 0 in 104 weeks\nThen they starve fast; no "
                     "famine begins before week 48\n"},
        {"forecast", "Livestock +1234567 a week\nGrain +1234567 a week\nFunds +12345 a week\nFamine: 26 weeks more "
                     "whatever the food; eating x1.5\n"},
        {"forecast", "In 4 weeks at these settings, 16 runs:\nPeople 1234567 to 1234567; funds -1234567 to "
                     "-1234567\nLivestock 10000000 to 10000000, morale 0.12 to 0.12\nGrain 20000000 to "
                     "20000000\nA famine begins in 16, a plague in 16 of 16"},
        {"forecast", "Livestock +1234567 a week\nGrain +1234567 a week\nFunds +12345 a week\nNo store runs out in "
                     "two years at these settings\nLooking ahead..."},
        {"justicelab", "Justice: 1.00"},
        {"spanlab", "Showing the last 10 weeks"},
        {"foodstate", "Starving: livestock ration 0.040, starving at 0.050 or less"},
        // As many notices as the panel holds: the longest one, then more.
        {"notices", "1359/12/31: Purchase refused: costs 123456.78, funds 12345.67 (123 times)\n1359/12/31: "
                    "justice 0.20 against crime 0.60: crime will rise\n1359/12/31: The rebellion is over"},
        // The report writes numbers of more than five digits with three
        // significant ones and a suffix ("-1.23M"): six characters at the
        // most at any value, as wide as "-99999".
        {"weekinfo", "Week 99999 of the reign, fine goods -99999\nPeople -99999: born +99999, famine -99999, plague "
                     "-99999\nFunds -99999: taxes +99999, army -99999, trade -99999\nHerd -99999: grown "
                     "+99999, eaten -99999, trade -99999\nGrain -99999: grown +99999, eaten -99999, trade -99999"},
        {"reigninfo", "Weeks reigned: 99999\nPeople: -99999 now, -99999 at the most\nLost to famine: -99999, to "
                      "plague: -99999\nFunds: -99999 now, highest -99999, lowest -99999"},
    };
    HelpLine help;
    EXPECT_TRUE(help.Read("help.txt"));
    // All the help texts go to the same label and are tried in turn. Percent signs are doubled on
    // the way, so "50%" is passed on as "50%%".
    for (const auto& entry : help.GetTexts())
        longest.push_back({"helpline", str_replace("%", "%%", entry.second)});
    return longest;
}

// Every container of the screen: the top-level widgets and what they hold.
void Containers(GLWidget* w, std::vector<GLWidget*>& out)
{
    // The starting widget is added without a test, so a top-level widget that holds nothing is
    // listed too; its page is empty and gives the layout test nothing to check. Below it, plain
    // widgets are left out.
    out.push_back(w);
    for (const std::vector<GLWidget*>& page : Pages(w))
        for (GLWidget* child : page)
            if (!child->GetChildren().empty() || dynamic_cast<TabWindow*>(child))
                Containers(child, out);
}

// The part of a container's box its children may cover: below the title
// bar, within the margins.
Box ContentArea(GLWidget* container)
{
    // Children count their positions from a point one inset inside the container's corner, so the
    // container's own left and bottom edges lie at -inset. With a size of 1 by 1, a border of 0.01
    // and a font height of 0.05, a window's area runs from (-0.03, -0.03) to (0.97, 0.87).
    Vector size = container->GetSize();
    Theme* theme = container->GetTheme();
    float inset = 3 * theme->GetBorder();
    std::string type = container->GetType();
    // Only these two types give up room for a title bar, two font heights at the top.
    float title = type == "GLWindow" || type == "TabWindow" ? 2 * theme->GetFontSize().y : 0;
    return {-inset, -inset, size.x - inset, size.y - inset - title};
}

// Converts a widget's position to screen coordinates by climbing to the top-level widget, adding
// the position and inset of the parents on the way. A widget at (0.1, 0.2) in a top-level parent
// at (-0.5, -0.5) with a border of 0.01 comes out at (-0.37, -0.27).
Vector Absolute(GLWidget* w)
{
    Vector at = w->GetPos();
    for (GLWidget* p = w->GetParent(); p; p = p->GetParent()) {
        float inset = 3 * p->GetTheme()->GetBorder();
        at = Vector(at.x + p->GetPos().x + inset, at.y + p->GetPos().y + inset);
    }
    return at;
}

// Unlike Containers, this lists plain widgets as well. Pages gives only the members of a tab, so
// the buttons that switch tabs are added from the tab records, where the pointer may be null.
void Everything(GLWidget* w, std::vector<GLWidget*>& out)
{
    out.push_back(w);
    for (const std::vector<GLWidget*>& page : Pages(w))
        for (GLWidget* child : page)
            Everything(child, out);
    if (TabWindow* tabs = dynamic_cast<TabWindow*>(w))
        for (const TabRecord& tab : tabs->GetTabs())
            if (tab.button)
                out.push_back(tab.button);
}

// The check of readable text turns GUI units into pixels: the window's height is twice the half
// height and stands for 600 pixels. With a half height of 1, a font height of 0.04 gives 0.04 *
// 0.97 * 600 / 2 = 11.64 pixels, above the 9 required.
TEST_F(GameFiles, EveryTagTheGameUsesExistsWithItsKind)
{
    struct Required {
        std::string tag;
        std::string type;
    };
    std::vector<Required> required = {
        {"countrysel", "Combobox"}, {"newspaper", "GLWindow"},  {"paperlab", "Label"},     {"PrevPage", "Button"},
        {"stockbuy", "Slider"},     {"grainbuy", "Slider"},     {"finebuy", "Slider"},     {"stockbuylab", "Label"},
        {"grainbuylab", "Label"},   {"finebuylab", "Label"},    {"buybut", "Button"},      {"sellbut", "Button"},
        {"lration", "Slider"},      {"gration", "Slider"},      {"lration--", "Button"},   {"lration++", "Button"},
        {"gration--", "Button"},    {"gration++", "Button"},    {"lrationlab", "Label"},   {"grationlab", "Label"},
        {"justiceslide", "Slider"}, {"storelab", "Label"},      {"popinfo", "Label"},      {"continentinfo", "Label"},
        {"funds", "Label"},         {"date", "Label"},          {"debuginfo", "Label"},    {"fps", "Label"},
        {"update", "Button"},       {"exitbut", "Button"},      {"NextPage", "Button"},
        // The screen's own additions: time, justice, the report, the graphs and the help line.
        {"pausebut", "Button"},     {"speed1", "Button"},       {"speed4", "Button"},      {"speed16", "Button"}, {"speed64", "Button"},
        {"speedlab", "Label"},      {"justice--", "Button"},    {"justice++", "Button"},   {"justicelab", "Label"},
        {"reign", "TabWindow"},     {"foodstate", "Label"},     {"notices", "Label"},      {"weekinfo", "Label"},
        {"reigninfo", "Label"},     {"span10", "Button"},       {"span52", "Button"},      {"spanall", "Button"},
        {"spanlab", "Label"},       {"fundsgraph", "Graph"},    {"peoplegraph", "Graph"},  {"storesgraph", "Graph"},
        {"moodgraph", "Graph"},     {"helpframe", "Frame"},     {"helpline", "Label"},
        {"fullframe", "Frame"},     {"fullbox", "Checkbox"},
    };
    // The widgets of a job are named after it, so "farmers" requires the slider "farmers", the
    // buttons "farmers--" and "farmers++" and the label "farmerslab". Five jobs add 20 entries.
    for (const char* job : {"farmers", "butchers", "educators", "warriors", "doctors"}) {
        required.push_back({job, "Slider"});
        for (const char* suffix : {"--", "++"})
            required.push_back({std::string(job) + suffix, "Button"});
        required.push_back({std::string(job) + "lab", "Label"});
    }
    for (const Required& r : required) {
        GLWidget* w = GLWidget::GetByTag(r.tag, false);
        // Stops at the first missing tag, because the next line uses the pointer.
        ASSERT_NE(w, nullptr) << r.tag;
        EXPECT_EQ(w->GetType(), r.type) << r.tag;
    }
    // The longest text for "continentinfo" also has 12 country lines; a change in the number of
    // countries concerns both places.
    EXPECT_EQ(GLWidget::GetByTag("countrysel", false)->GetItems().size(), 12u);
    // One font size everywhere: the font keeps the size of the widget made
    // last, so a theme of another size would rescale all text.
    Vector size = GLWidget::FindTheme("default")->GetFontSize();
    // The message box's theme is read from its file here, while the others are looked up among
    // those the GUI has loaded. In the list below the name "messagebox" stands for this object.
    Theme messageBox;
    ASSERT_TRUE(messageBox.Read("messagebox.theme"));
    for (const char* name : {"messagebox", "combo_button.theme", "tabwin_button.theme", "button.theme",
                             "slider.theme", "combo.theme"}) {
        Theme* theme = std::string(name) == "messagebox" ? &messageBox : GLWidget::FindTheme(name);
        ASSERT_NE(theme, nullptr) << name;
        EXPECT_FLOAT_EQ(theme->GetFontSize().x, size.x) << name;
        EXPECT_FLOAT_EQ(theme->GetFontSize().y, size.y) << name;
        // OpenGL does not give out 0 as a texture name, so 0 means that the theme has no texture
        // of its own.
        EXPECT_NE(theme->GetTexture().GetName(), 0u) << name;
    }
    // Readable at 800 by 600: capitals at least 9 pixels high.
    EXPECT_GE(size.y * 0.97f * 600 / (2 * GLWidget::GetHalfHeight()), 9.0f);
    EXPECT_GT(GLWidget::GetFont().GetAdvance('a'), 0.0f) << "the font file named by gui.conf did not load";
}

TEST_F(GameFiles, AtlasRectanglesHoldTheirShapes)
{
    // Loaded a second time as plain pixels, since the test has to read single alpha values.
    TextureData atlas;
    ASSERT_TRUE(atlas.Load("gui.tga"));
    int w = atlas.GetWidth(), h = atlas.GetHeight();
    // Turns coordinates from 0 to 1 into a pixel and returns its alpha, the last of four channels.
    // std::min keeps 1.0 within the image: at a width of 256 it would give column 256, and 255 is
    // used. Column 2 of row 1 is then found at index (256 + 2) * 4 + 3 = 1035.
    auto alpha = [&](float u, float v) {
        int x = std::min(w - 1, static_cast<int>(u * w)), y = std::min(h - 1, static_cast<int>(v * h));
        return atlas.GetPixels()[(y * w + x) * 4 + 3];
    };
    // A rectangle has its low corner in x and y and its high corner in z and w, so the width is z
    // - x and the height w - y.
    const Vector rects[] = {GLWidget::GetOptionCoords(), GLWidget::GetOptionMarkCoords(), GLWidget::GetCheckCoords(),
                            GLWidget::GetCheckMarkCoords(), GLWidget::GetKnobCoords()};
    for (const Vector& r : rects) {
        SCOPED_TRACE(::testing::Message() << r);
        EXPECT_GT(r.z - r.x, 0.0f);
        EXPECT_GT(r.w - r.y, 0.0f);
        // Something is drawn in the rectangle, and nothing touches its edges,
        // so neighbours do not show at the borders of a scaled image.
        float drawn = 0;
        // Takes 9 by 9 samples from the middle of the rectangle, from 0.2 to 0.2 + 8 * 0.075 = 0.8
        // of each side. The strongest alpha among them counts, so a thin or hollow shape passes as
        // well.
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j)
                drawn = std::max(drawn, alpha(r.x + (r.z - r.x) * (0.2f + 0.075f * i), r.y + (r.w - r.y) * (0.2f + 0.075f * j)));
        EXPECT_GT(drawn, 0.3f);
        // Sixteen points along an edge, at the middle of equal steps: t runs from 0.03125 to
        // 0.96875. The half pixel added in the other direction aims at the centre of the outermost
        // row or column, where rounding cannot slip into the neighbouring image.
        for (int i = 0; i < 16; ++i) {
            float t = (i + 0.5f) / 16;
            EXPECT_EQ(alpha(r.x + (r.z - r.x) * t, r.y + 0.5f / h), 0.0f);
            EXPECT_EQ(alpha(r.x + 0.5f / w, r.y + (r.w - r.y) * t), 0.0f);
        }
    }
}

// The test replaces one text at a time and then checks the whole screen again. Labels keep what
// earlier passes gave them, so the layout fills up with long texts as the loop goes on.
TEST_F(GameFiles, LayoutFitsTheWindowWithoutOverlapsAtTheLongestTexts)
{
    for (const LongestText& longest : LongestTexts()) {
        SCOPED_TRACE(longest.tag);
        GLWidget::GetByTag(longest.tag, true)->SetText(longest.text);
        // Its buttons stand beside it: a second line would stand over them.
        if (std::string(longest.tag) == "spanlab") {
            EXPECT_EQ(dynamic_cast<Label*>(GLWidget::GetByTag("spanlab", true))->Wrapped().find('\n'),
                      std::string::npos);
        }
        std::vector<GLWidget*> containers;
        for (GLWidget* top : GLWidget::GetWidgets())
            Containers(top, containers);
        for (GLWidget* container : containers) {
            Box area = ContentArea(container);
            // Only widgets of the same page are compared with one another; those on different tabs
            // may lie in the same place.
            for (const std::vector<GLWidget*>& page : Pages(container)) {
                for (size_t i = 0; i < page.size(); ++i) {
                    Box a = Covered(page[i]);
                    EXPECT_TRUE(Inside(a, area)) << page[i]->GetTag() << " " << a << " leaves "
                                                 << container->GetTag() << " " << area;
                    // Starting at i + 1 compares a pair once and a widget not with itself: four
                    // widgets make six pairs.
                    for (size_t j = i + 1; j < page.size(); ++j)
                        EXPECT_FALSE(Overlap(a, Covered(page[j])))
                            << page[i]->GetTag() << " " << a << " overlaps " << page[j]->GetTag() << " "
                            << Covered(page[j]);
                }
            }
        }
    }
    // The origin is the middle of the window. With a half height of 1 and an aspect of 4 to 3, x
    // runs from about -1.333 to 1.333.
    float halfHeight = GLWidget::GetHalfHeight(), halfWidth = halfHeight * GLWidget::GetAspect();
    Box screen{-halfWidth, -halfHeight, halfWidth, halfHeight};
    const std::list<GLWidget*>& tops = GLWidget::GetWidgets();
    // Top-level widgets have no container that would check them above, so they are held against
    // the screen and against one another here. This happens once, with the texts the loop left
    // behind.
    for (auto i = tops.begin(); i != tops.end(); ++i) {
        Box a = Covered(*i);
        EXPECT_TRUE(Inside(a, screen)) << (*i)->GetTag() << " " << a;
        for (auto j = std::next(i); j != tops.end(); ++j)
            EXPECT_FALSE(Overlap(a, Covered(*j))) << (*i)->GetTag() << " overlaps " << (*j)->GetTag();
    }
}

TEST_F(GameFiles, TheOpenCountryListCoversNothingThatReactsToClicks)
{
    // The toolkit has no occlusion: a click on an item of the open list also
    // reaches whatever lies under it.
    GLWidget* combo = GLWidget::GetByTag("countrysel", true);
    float fy = combo->GetTheme()->GetFontSize().y;
    Vector at = Absolute(combo);
    // An item takes two font heights: 12 items at a font height of 0.05 make a list 2 * 12 * 0.05
    // = 1.2 high. It hangs down from the combobox's lower edge, hence at.y as its top.
    float listHeight = 2 * static_cast<float>(combo->GetItems().size()) * fy;
    Box list{at.x, at.y - listHeight, at.x + combo->GetSize().x, at.y};
    float halfHeight = GLWidget::GetHalfHeight();
    EXPECT_GE(list.y0, -halfHeight) << "the list runs off the bottom of the window";
    std::vector<GLWidget*> all;
    for (GLWidget* top : GLWidget::GetWidgets())
        Everything(top, all);
    // Widgets on tabs that are not showing are tested too, since any tab may be in front when the
    // player opens the list.
    for (GLWidget* w : all) {
        std::string type = w->GetType();
        // Left out are the combobox itself, its own children, and the types that do not react to
        // clicks, such as labels and graphs, which the list may cover.
        if (w == combo || w->GetParent() == combo ||
            (type != "Button" && type != "Slider" && type != "Combobox" && type != "Checkbox" &&
             type != "Optionbox" && type != "Textbox"))
            continue;
        Vector pos = Absolute(w);
        Vector b = w->Getbbox();
        // The bounding box is given in the parent's coordinates, so the widget's own position is
        // taken off and its absolute one added. A box from 0.1 to 0.3 of a widget at 0.1, whose
        // absolute position is -0.37, becomes -0.37 to -0.17.
        Box box{pos.x + b.x - w->GetPos().x, pos.y + b.y - w->GetPos().y, pos.x + b.z - w->GetPos().x,
                pos.y + b.w - w->GetPos().y};
        // For tags that begin with two underscores the bounding box is used as it stands, without
        // the shift. A shorter tag, even an empty one, simply does not match, because compare
        // stops at the end of the string.
        if (w->GetTag().compare(0, 2, "__") == 0)
            box = Box{b.x, b.y, b.z, b.w};
        EXPECT_FALSE(Overlap(list, box)) << w->GetTag() << " lies under the open country list";
    }
}

}
