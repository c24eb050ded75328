#include <unistd.h>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/glwidget/button.h"
#include "engine/glwidget/checkbox.h"
#include "engine/glwidget/combobox.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/glwindow.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/label.h"
#include "engine/glwidget/tabwindow.h"
#include "tests/glwidget/released_fixture.h"

namespace {

// A widget made of parts and plain children, as a caller meets it: found by
// its tag, its parts and children by theirs. Children are listed so that
// each still exists when the ones before it are gone: a child's child first.
struct Composite {
    const char* kind;
    std::string tag;
    std::vector<std::string> partTags;
    std::vector<std::string> childTags;
    std::function<void()> make;
};

const Composite composites[] = {
    {"combo box", "combo", {"__combodropbox"}, {},
     [] { GLWidget::AddWidget(new Combobox("combo", nullptr, Vector(0, 0), nullptr)); }},
    {"tab window", "tabs", {"__tabstab0", "__tabstab1"}, {"tabs_first", "tabs_second"},
     [] {
         TabWindow* tabs = new TabWindow("tabs", nullptr, Vector(0, 0), nullptr);
         tabs->AddTab(0, "One");
         // Makes the first tab's button anew as well.
         tabs->AddTab(1, "Two");
         tabs->AddToTab(0, new Checkbox("tabs_first", tabs, Vector(0, 0), nullptr, "First"));
         // On the tab not shown: kept by the tab alone.
         tabs->AddToTab(1, new Label("tabs_second", tabs, Vector(0, 0), nullptr, "Second"));
         tabs->Solidify();
         GLWidget::AddWidget(tabs);
     }},
    {"window with plain children", "win", {}, {"win_button", "win_frame", "win_label", "win_loose"},
     [] {
         GLWindow* window = new GLWindow("win", nullptr, Vector(-0.5f, -0.5f), nullptr, "Window", true);
         Frame* frame = new Frame("win_frame", window, Vector(0, 0), nullptr, true);
         window->AddChild(frame);
         frame->AddChild(new Button("win_button", frame, Vector(0, 0), nullptr, "OK"));
         window->AddChild(new Label("win_label", window, Vector(0, 0.3f), nullptr, "Label"));
         // Made in the window and attached nowhere, as a TADD line into a window makes it.
         window->AddToTab(0, new Label("win_loose", window, Vector(0, 0.5f), nullptr, "Loose"));
         window->Solidify();
         GLWidget::AddWidget(window);
     }},
    {"message box", "__msgbox", {"__msgbox_message", "__msgbox_frm", "__msgbox_yes", "__msgbox_no", "__msgbox_cancel"},
     {}, [] { GLWidget::MessageBox("Sure?", 14); }},
};

// Every widget that goes with the composite: its parts, then its children.
std::vector<std::string> InnerTags(const Composite& c)
{
    std::vector<std::string> tags = c.partTags;
    tags.insert(tags.end(), c.childTags.begin(), c.childTags.end());
    return tags;
}

GuiContext& Context()
{
    return GuiContext::Current();
}

Label* NewLabel(const std::string& tag)
{
    return new Label(tag, nullptr, Vector(0.5f, 0.5f), nullptr, tag);
}

// Input, an update and drawing for what is on the screen: under the
// sanitizers, a list still holding a destroyed widget fails here.
void Exercise()
{
    GLWidget::MouseMoveWidgets(Vector(400, 300));
    GLWidget::MouseClickWidgets(true, false, false);
    GLWidget::UpdateWidgets(16);
    GLWidget::RenderWidgets();
}

// Whether a container still lists a widget, among its children or on any tab.
bool Lists(GLWidget* container, const GLWidget* widget)
{
    std::list<GLWidget*> held = container->GetChildren();
    if (auto* tabs = dynamic_cast<TabWindow*>(container)) {
        for (const TabRecord& tab : tabs->GetTabs())
            held.insert(held.end(), tab.members.begin(), tab.members.end());
    }
    return std::find(held.begin(), held.end(), widget) != held.end();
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
    {"each plain child first, then the owner",
     [](const Composite& c, GLWidget* earlier) -> std::list<GLWidget*> {
         for (const std::string& tag : c.childTags) {
             GLWidget* child = GLWidget::GetByTag(tag, true);
             GLWidget* parent = child->GetParent();
             EXPECT_TRUE(Context().Destroy(child)) << tag;
             EXPECT_EQ(GLWidget::GetByTag(tag, false), nullptr) << tag;
             EXPECT_FALSE(Lists(parent, child)) << tag;
             // The parent goes on without it.
             Exercise();
         }
         EXPECT_TRUE(Context().Destroy(GLWidget::GetByTag(c.tag, true)));
         return {earlier};
     }},
    {"the owner's and an inner widget's tags taken over first",
     [](const Composite& c, GLWidget* earlier) -> std::list<GLWidget*> {
         GLWidget* owner = GLWidget::GetByTag(c.tag, true);
         Label* takesOwner = NewLabel(c.tag);
         Label* takesInner = NewLabel(InnerTags(c).back());
         EXPECT_TRUE(Context().Destroy(owner));
         return {earlier, takesOwner, takesInner};
     }},
    {"an inner widget's tag taken over and its taker gone first",
     [](const Composite& c, GLWidget* earlier) -> std::list<GLWidget*> {
         EXPECT_TRUE(Context().Destroy(NewLabel(InnerTags(c).front())));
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

TEST_F(GuiContextTest, CompositesGoWithTheirPartsAndChildrenInEveryOrderAndLeaveNoStaleTag)
{
    for (const Composite& c : composites) {
        for (const Order& order : orders) {
            SCOPED_TRACE(std::string(c.kind) + ", " + order.name);
            GLWidget* earlier = Fresh();
            c.make();
            ASSERT_NE(GLWidget::GetByTag(c.tag, false), nullptr);
            std::vector<std::string> tags = InnerTags(c);
            for (const std::string& tag : tags)
                ASSERT_NE(GLWidget::GetByTag(tag, false), nullptr) << tag;

            std::list<GLWidget*> survivors = order.run(c, earlier);

            EXPECT_EQ(Context().GetLive(), survivors);
            std::map<std::string, GLWidget*> byTag;
            for (GLWidget* survivor : survivors)
                byTag[survivor->GetTag()] = survivor;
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
            Exercise();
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
