#include <unistd.h>

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/glwidget/button.h"
#include "engine/glwidget/combobox.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/label.h"
#include "engine/glwidget/tabwindow.h"
#include "tests/glwidget/released_fixture.h"

namespace {

// A widget made of parts, as a caller meets it: found by its tag, its parts
// by theirs.
struct Composite {
    const char* kind;
    std::string tag;
    std::vector<std::string> partTags;
    std::function<void()> make;
};

const Composite composites[] = {
    {"combo box", "combo", {"__combodropbox"},
     [] { GLWidget::AddWidget(new Combobox("combo", nullptr, Vector(0, 0), nullptr)); }},
    {"tab window", "tabs", {"__tabstab0", "__tabstab1"},
     [] {
         TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(0, 0), nullptr);
         tabs->AddTab(0, "One");
         // Makes the first tab's button anew as well.
         tabs->AddTab(1, "Two");
         GLWidget::AddWidget(tabs);
     }},
    {"message box", "__msgbox", {"__msgbox_message", "__msgbox_frm", "__msgbox_yes", "__msgbox_no", "__msgbox_cancel"},
     [] { GLWidget::MessageBox("Sure?", 14); }},
};

GuiContext& Context()
{
    return GuiContext::Current();
}

Label* NewLabel(const std::string& tag)
{
    return new Label(tag, nullptr, Vector(0.5f, 0.5f), nullptr, tag);
}

// One way a caller can take a composite apart. Run after the composite is
// made, beside one earlier top-level widget; gives back the widgets that
// must still exist afterwards, oldest first.
struct Order {
    const char* name;
    std::function<std::list<GLWidget*>(const Composite&, GLWidget* earlier)> run;
};

const Order orders[] = {
    {"the owner alone",
     [](const Composite& c, GLWidget* earlier) -> std::list<GLWidget*> {
         EXPECT_TRUE(Context().Destroy(GLWidget::GetByTag(c.tag, true)));
         return {earlier};
     }},
    {"each part first, which is refused, then the owner",
     [](const Composite& c, GLWidget* earlier) -> std::list<GLWidget*> {
         GLWidget* owner = GLWidget::GetByTag(c.tag, true);
         for (const std::string& tag : c.partTags) {
             GLWidget* part = GLWidget::GetByTag(tag, true);
             EXPECT_EQ(part->GetOwner(), owner) << tag;
             testing::internal::CaptureStderr();
             EXPECT_FALSE(Context().Destroy(part)) << tag;
             EXPECT_EQ(testing::internal::GetCapturedStderr(),
                       "Widget '" + tag + "' is a part of '" + c.tag + "' and goes only with it\n");
             EXPECT_EQ(GLWidget::GetByTag(tag, false), part);
         }
         EXPECT_TRUE(Context().Destroy(owner));
         return {earlier};
     }},
    {"the owner's and a part's tags taken over first",
     [](const Composite& c, GLWidget* earlier) -> std::list<GLWidget*> {
         GLWidget* owner = GLWidget::GetByTag(c.tag, true);
         Label* takesOwner = NewLabel(c.tag);
         Label* takesPart = NewLabel(c.partTags.back());
         EXPECT_TRUE(Context().Destroy(owner));
         return {earlier, takesOwner, takesPart};
     }},
    {"a part's tag taken over and its taker gone first",
     [](const Composite& c, GLWidget* earlier) -> std::list<GLWidget*> {
         EXPECT_TRUE(Context().Destroy(NewLabel(c.partTags.front())));
         EXPECT_TRUE(Context().Destroy(GLWidget::GetByTag(c.tag, true)));
         return {earlier};
     }},
    {"a top-level owner taken off the screen, then destroyed",
     [](const Composite& c, GLWidget* earlier) -> std::list<GLWidget*> {
         GLWidget* owner = GLWidget::GetByTag(c.tag, true);
         GLWidget::RemoveWidget(owner);
         EXPECT_TRUE(Context().Destroy(owner));
         return {earlier};
     }},
    {"released with the whole GUI",
     [](const Composite&, GLWidget*) -> std::list<GLWidget*> {
         Context().Release();
         return {};
     }},
};

class GuiContextTest : public ReleasedGuiTest {
protected:
    void SetUp() override
    {
        ReleasedGuiTest::SetUp();
        // The message box reads its theme from the working directory.
        WriteFile("messagebox.theme", ThemeValues().FileText());
        ASSERT_NE(getcwd(home, sizeof home), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    void TearDown() override
    {
        EXPECT_EQ(chdir(home), 0);
        ReleasedGuiTest::TearDown();
    }

    // Nothing built but the themes a composite's parts name and one
    // top-level widget, which none of the orders may take along.
    GLWidget* Fresh()
    {
        Context().Release();
        for (const char* name : {"default", "combo_button.theme", "tabwin_button.theme"})
            RegisteredTheme(name, ThemeValues());
        GLWidget* earlier = NewLabel("earlier");
        GLWidget::AddWidget(earlier);
        return earlier;
    }

    char home[4096] = {};
};

TEST_F(GuiContextTest, CompositesGoWithTheirPartsInEveryOrderAndLeaveNoStaleTag)
{
    for (const Composite& c : composites) {
        for (const Order& order : orders) {
            SCOPED_TRACE(std::string(c.kind) + ", " + order.name);
            GLWidget* earlier = Fresh();
            c.make();
            ASSERT_NE(GLWidget::GetByTag(c.tag, false), nullptr);
            for (const std::string& tag : c.partTags)
                ASSERT_NE(GLWidget::GetByTag(tag, false), nullptr) << tag;

            std::list<GLWidget*> survivors = order.run(c, earlier);

            EXPECT_EQ(Context().GetLive(), survivors);
            std::map<std::string, GLWidget*> byTag;
            for (GLWidget* survivor : survivors)
                byTag[survivor->GetTag()] = survivor;
            std::vector<std::string> tags = c.partTags;
            tags.push_back(c.tag);
            for (const std::string& tag : tags) {
                auto found = byTag.find(tag);
                EXPECT_EQ(GLWidget::GetByTag(tag, false), found == byTag.end() ? nullptr : found->second) << tag;
            }
            std::list<GLWidget*> onScreen;
            if (!survivors.empty())
                onScreen.push_back(earlier);
            EXPECT_EQ(GLWidget::GetWidgets(), onScreen);
            // What is left still takes input, updates and drawing.
            GLWidget::MouseMoveWidgets(Vector(400, 300));
            GLWidget::MouseClickWidgets(true, false, false);
            GLWidget::UpdateWidgets(16);
            GLWidget::RenderWidgets();
        }
    }
}

TEST_F(GuiContextTest, MessageBoxWindowDestroyedByTheCallerIsNotClosedAgain)
{
    GLWidget* earlier = Fresh();
    GLWidget::MessageBox("Sure?", 1);
    EXPECT_TRUE(Context().Destroy(GLWidget::GetByTag("__msgbox", true)));
    EXPECT_EQ(Context().GetLive(), std::list<GLWidget*>{earlier});
    // A button of the caller's under the box's tag: its click is read as the box's.
    Button* own = new Button("__msgbox_ok", nullptr, Vector(-1, -1), nullptr, Vector(0.2f, 0.1f));
    GLWidget::AddWidget(own);
    Mouse(-0.9f, -0.95f, true);
    Mouse(-0.9f, -0.95f, false);
    GLWidget::UpdateWidgets(16);
    EXPECT_EQ(GLWidget::MessageBoxResult(), 1);
    EXPECT_EQ(Context().GetLive(), (std::list<GLWidget*>{earlier, own}));
    EXPECT_EQ(GLWidget::GetByTag("__msgbox_ok", false), own);
}

TEST_F(GuiContextTest, APartOlderThanItsOwnerIsDestroyedOnce)
{
    for (bool released : {false, true}) {
        SCOPED_TRACE(released ? "released with the GUI" : "destroyed with its owner");
        GLWidget* earlier = Fresh();
        Label* older = NewLabel("older");
        Frame* owner = new Frame("owner", nullptr, Vector(0, 0), nullptr, false);
        owner->AddPart(older);
        EXPECT_EQ(older->GetOwner(), owner);
        if (released) {
            Context().Release();
            EXPECT_TRUE(Context().GetLive().empty());
        } else {
            EXPECT_TRUE(Context().Destroy(owner));
            EXPECT_EQ(Context().GetLive(), std::list<GLWidget*>{earlier});
        }
        EXPECT_EQ(GLWidget::GetByTag("older", false), nullptr);
        EXPECT_EQ(GLWidget::GetByTag("owner", false), nullptr);
    }
}

} // namespace
