/*
 * Builds the widgets of a screen from a text description in which each line starts with a
 * directive word. StartGUI installs the default theme, lets a DescriptionReader work through the
 * lines, then finishes the layout and records whether loading succeeded. Order in the file
 * matters: a parent has to be declared before a line that names it, and a theme applies to the
 * widgets declared after it. Containers with a parent are held in a list and join it only at a
 * SOLID line or at the end. An unreadable value stops the reading, but what was built up to then
 * is kept and finished.
 */
#include <fstream>
#include <iostream>
#include <list>

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/glwidget/button.h"
#include "engine/glwidget/checkbox.h"
#include "engine/glwidget/combobox.h"
#include "engine/glwidget/frame.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/glwindow.h"
#include "engine/glwidget/guicontext.h"
#include "engine/glwidget/graph.h"
#include "engine/glwidget/label.h"
#include "engine/glwidget/optionbox.h"
#include "engine/glwidget/slider.h"
#include "engine/glwidget/tabwindow.h"
#include "engine/glwidget/textbox.h"
#include "engine/glwidget/theme.h"
#include "engine/glwidget/tokenreader.h"

namespace {

// Longest text taken from the rest of a line.
const size_t maxText = 511;
// Larger text boxes would only exhaust memory measuring their width.
const int maxTextboxCells = 10000;
// Containers around one widget; layout, input and drawing recurse once a
// level, so a deeper description would run out of stack. Real screens nest
// a handful.
const int maxNesting = 256;

// Label and item texts are font formats: a percent sign is doubled, and the
// two characters backslash and n stand for a line break.
std::string EscapeDescriptionText(const std::string& text)
{
    // The two replacements cannot disturb each other, as neither produces what the other looks
    // for: 50%\nleft becomes 50%%, a line break, then left.
    return str_replace("\\n", "\n", str_replace("%", "%%", text));
}

// A container already made with its parent, but not yet entered among that parent's children or
// tabs.
struct DeferredAttachment {
    GLWidget* parent;
    GLWidget* widget;
    // -1: a child of parent; otherwise the tab of parent it goes on.
    int tab;
};

// One pass over a GUI description file. Every Read* of a directive returns
// false when a value cannot be read (the message naming the line is written
// by then), and reading stops there.
class DescriptionReader {
public:
    // Keeps a reference to the context, which therefore has to outlive the reader.
    DescriptionReader(GuiContext& context, const std::string& file)
        : context(context), file(file), reader("GUI description file", file)
    {
    }

    void ReadAll();
    // The file could be opened and the configuration and font it names
    // were loaded.
    bool GetLoaded() const { return reader.IsOpen() && loaded; }
    // Attachments and fitting at the end, unless a SOLID line did them.
    void Finish();

private:
    bool Directive(const std::string& keyword);
    bool WidgetLine(bool onTab);
    // The widget of a type word with its further arguments; none for an
    // unknown type, which is not an error (widget stays none).
    bool CreateWidget(const std::string& type, const std::string& tag, GLWidget* parent, Vector pos,
                      GLWidget*& widget, bool& isDeferred);
    bool TabLine();
    bool TextLine();
    bool CentreLine(bool x, bool y);
    bool ThemeLine();
    bool Solidify();
    void AttachDeferred();
    bool ReadTabNumber(int& tab);
    bool ReadCount(int& value);
    bool Refuse(const std::string& what);

    GuiContext& context;
    std::string file;
    TokenReader reader;
    // The theme given to widgets as they are made: null until the first THEM line, and passed on
    // as null until then.
    Theme* current = nullptr;
    std::list<DeferredAttachment> deferred;
    // Set by any SOLID line, after which Finish does nothing. A description that uses SOLID
    // therefore needs another one after containers it declares later.
    bool solid = false;
    // Starts true so that a description without a CONF line counts as loaded.
    bool loaded = true;
};

void DescriptionReader::ReadAll()
{
    TraceScope scope("DescriptionReader", "ReadAll");
    std::string keyword;
    while (!reader.AtEnd()) {
        reader.ReadToken(keyword);
        std::cerr << "Processing '" << keyword << "'" << std::endl;
        // Stops the whole file, not just this line; the widgets made so far stay in the context.
        if (!Directive(keyword))
            return;
        // Drops whatever the directive left unread, which is how comments, unknown directives and
        // surplus arguments are passed over.
        reader.SkipLine();
    }
}

// Also runs after reading stopped early, so containers waiting at that point still reach their
// parents.
void DescriptionReader::Finish()
{
    TraceScope scope("DescriptionReader", "Finish");
    if (!solid)
        Solidify();
}

// Runs the one directive the keyword names, leaving its arguments to the method called. True means
// that reading goes on, not that anything was done.
bool DescriptionReader::Directive(const std::string& keyword)
{
    // Only the first two characters count, so a comment needs no space after the slashes. A
    // keyword shorter than two characters simply compares unequal.
    if (keyword.compare(0, 2, "//") == 0)
        return true;
    if (keyword == "CONF") {
        std::string conf;
        if (!reader.ReadToken(conf))
            return false;
        // Init stands first so that it runs even if an earlier CONF failed, while the second
        // operand keeps that earlier failure from being forgotten.
        loaded = context.Init(conf) && loaded;
        return true;
    }
    if (keyword == "CADD")
        return WidgetLine(false);
    if (keyword == "TADD")
        return WidgetLine(true);
    if (keyword == "CHLD") {
        std::cerr << "adding a '' - " << std::endl;
        return true;
    }
    if (keyword == "NTAB")
        return TabLine();
    if (keyword == "TEXT")
        return TextLine();
    if (keyword == "SOLID")
        return Solidify();
    if (keyword == "CENTREX")
        return CentreLine(true, false);
    if (keyword == "CENTREY")
        return CentreLine(false, true);
    if (keyword == "CENTRE")
        return CentreLine(true, true);
    if (keyword == "THEM")
        return ThemeLine();
    // An unknown directive is no error.
    return true;
}

// Reads type, tag, parent tag and position, then lets CreateWidget read what the type needs. In
// "CADD Label title main 0.1 0.2 Hello" the label title goes into main at (0.1, 0.2) with the text
// Hello. TADD has the tab number before the type.
bool DescriptionReader::WidgetLine(bool onTab)
{
    TraceScope scope("DescriptionReader", "WidgetLine");
    // Stays -1 for CADD. ReadTabNumber refuses negative numbers, so a file cannot produce this
    // marker itself.
    int tab = -1;
    if (onTab && !ReadTabNumber(tab))
        return false;
    std::string type;
    std::string tag;
    std::string parentTag;
    Vector pos;
    if (!reader.ReadToken(type) || !reader.ReadToken(tag) || !reader.ReadToken(parentTag) ||
        !reader.ReadVector(pos, 2))
        return false;
    // A tag that finds no widget has the same effect as NULL: the new widget becomes a top-level
    // one.
    GLWidget* parent = parentTag == "NULL" ? nullptr : context.GetByTag(parentTag, false);
    std::cerr << "adding a '" << type << "' - " << tag << std::endl;
    int nesting = 0;
    // Counts the parent and everything above it, so a top-level widget has 0. A count of 256 is
    // still accepted and 257 is refused, before the widget is made.
    for (GLWidget* container = parent; container != nullptr; container = container->GetParent())
        ++nesting;
    if (nesting > maxNesting)
        return Refuse("'" + tag + "' is nested more than " + std::to_string(maxNesting) + " levels deep");

    GLWidget* widget = nullptr;
    bool isDeferred = false;
    if (!CreateWidget(type, tag, parent, pos, widget, isDeferred))
        return false;
    if (widget == nullptr)
        return true;
    // Having no parent outweighs the rest: the widget goes to the top level even if it is a
    // container or came from a TADD line, whose tab number is then unused.
    if (parent == nullptr)
        context.AddWidget(widget);
    else if (isDeferred)
        deferred.push_back({parent, widget, tab});
    else if (onTab)
        parent->AddToTab(tab, widget);
    else
        parent->AddChild(widget);
    return true;
}

// The order of the reads in each branch is the argument order of that type in the file. Arguments
// are read before the widget is made, so a failed read leaves no half-built widget behind.
bool DescriptionReader::CreateWidget(const std::string& type, const std::string& tag, GLWidget* parent, Vector pos,
                                     GLWidget*& widget, bool& isDeferred)
{
    TraceScope scope("DescriptionReader", "CreateWidget");
    // Other widgets join their parent at once, so a container already holds the simple widgets
    // declared for it when it joins its own parent.
    isDeferred = type == "Win" || type == "Frame" || type == "TWin";
    if (type == "Win") {
        bool draggable = false;
        if (!reader.ReadBool(draggable))
            return false;
        std::string caption = reader.ReadRest(maxText);
        std::cerr << "adding window " << tag << " " << (draggable ? 1 : 0) << std::endl;
        widget = new GLWindow(tag, parent, pos, current, caption, draggable);
    } else if (type == "Frame") {
        bool bordered = false;
        if (!reader.ReadBool(bordered))
            return false;
        widget = new Frame(tag, parent, pos, current, bordered);
    } else if (type == "TWin") {
        std::cerr << "adding tabwindow " << tag << " " << static_cast<void*>(parent) << " " << pos << " "
                  << static_cast<void*>(current) << std::endl;
        widget = new TabWindow(tag, parent, pos, current);
        std::cerr << "added tabwindow" << std::endl;
    } else if (type == "Check") {
        widget = new Checkbox(tag, parent, pos, current, reader.ReadRest(maxText));
    } else if (type == "Opt") {
        widget = new Optionbox(tag, parent, pos, current, reader.ReadRest(maxText));
    } else if (type == "Butt") {
        std::string caption;
        if (!reader.ReadToken(caption))
            return false;
        // TEX in place of the caption selects a button made from a size, so that word cannot serve
        // as a caption.
        if (caption == "TEX") {
            Vector size;
            if (!reader.ReadVector(size, 2))
                return false;
            widget = new Button(tag, parent, pos, current, size);
        } else {
            widget = new Button(tag, parent, pos, current, caption);
        }
    } else if (type == "Label") {
        // The Label constructor expects a font format, hence the escaping here; the captions of
        // the other types are passed on as read.
        widget = new Label(tag, parent, pos, current, EscapeDescriptionText(reader.ReadRest(maxText)));
    } else if (type == "Slide") {
        Vector track;
        if (!reader.ReadVector(track, 2))
            return false;
        widget = new Slider(tag, parent, pos, current, track);
    } else if (type == "Text") {
        int columns = 0;
        int lines = 0;
        if (!ReadCount(columns) || !ReadCount(lines))
            return false;
        widget = new Textbox(tag, parent, pos, current, columns, lines);
    } else if (type == "Combo") {
        widget = new Combobox(tag, parent, pos, current);
    } else if (type == "Graph") {
        Vector size;
        if (!reader.ReadVector(size, 2))
            return false;
        widget = new Graph(tag, parent, pos, current, size);
    }
    return true;
}

// Takes a tag, a tab number and the rest of the line as the tab's name, as in "NTAB tabs 0
// General". The number is checked even if the tag finds no widget, in which case the line has no
// effect.
bool DescriptionReader::TabLine()
{
    TraceScope scope("DescriptionReader", "TabLine");
    std::string tag;
    int index = 0;
    if (!reader.ReadToken(tag) || !ReadTabNumber(index))
        return false;
    std::string name = reader.ReadRest(maxText);
    GLWidget* widget = tag == "NULL" ? nullptr : context.GetByTag(tag, false);
    if (widget != nullptr)
        widget->AddTab(index, name);
    return true;
}

bool DescriptionReader::TextLine()
{
    TraceScope scope("DescriptionReader", "TextLine");
    std::string tag;
    if (!reader.ReadToken(tag))
        return false;
    std::string text = reader.ReadRest(maxText);
    GLWidget* widget = tag == "NULL" ? nullptr : context.GetByTag(tag, false);
    if (widget != nullptr)
        widget->AddText(EscapeDescriptionText(text));
    return true;
}

// Centres along the chosen axes using the box as it is at this line, so lines that change the size
// belong before it. An unknown tag is skipped.
bool DescriptionReader::CentreLine(bool x, bool y)
{
    TraceScope scope("DescriptionReader", "CentreLine");
    std::string tag;
    if (!reader.ReadToken(tag))
        return false;
    GLWidget* widget = context.GetByTag(tag, false);
    if (widget == nullptr)
        return true;
    if (widget->GetParent() != nullptr) {
        widget->GetParent()->Centre(widget, x, y);
        return true;
    }
    // Without a parent the widget moves back by half its own size, which puts its middle where its
    // lower left corner was. A box from (0, 0) to (0.6, 0.4) moves by (-0.3, -0.2) and ends up
    // centred on the origin.
    Vector box = widget->Getbbox();
    *widget += Vector(x ? -(box.z - box.x) / 2 : 0, y ? -(box.w - box.y) / 2 : 0);
    return true;
}

bool DescriptionReader::ThemeLine()
{
    TraceScope scope("DescriptionReader", "ThemeLine");
    std::string themeFile;
    std::string additional;
    if (!reader.ReadToken(themeFile) || !reader.ReadToken(additional))
        return false;
    ASSERT(additional == "NULL");
    // Widgets made earlier keep the theme they were given.
    current = ThemeFromFile(context.GetThemes(), themeFile);
    return true;
}

bool DescriptionReader::Solidify()
{
    TraceScope scope("DescriptionReader", "Solidify");
    // Has to come before the loop, so that the widgets are fitted with their nested containers in
    // place.
    AttachDeferred();
    for (GLWidget* widget : context.GetWidgets())
        widget->Solidify();
    solid = true;
    return true;
}

// Attaches in the order of declaration, which is thus also the order in which containers join a
// shared parent.
void DescriptionReader::AttachDeferred()
{
    for (const DeferredAttachment& attachment : deferred) {
        if (attachment.tab == -1)
            attachment.parent->AddChild(attachment.widget);
        else
            attachment.parent->AddToTab(attachment.tab, attachment.widget);
    }
    // A later SOLID line attaches only what was declared after this one.
    deferred.clear();
}

// Accepts 0 up to maxTabs - 1.
bool DescriptionReader::ReadTabNumber(int& tab)
{
    if (!reader.ReadInt(tab))
        return false;
    if (tab < 0 || tab >= TabWindow::maxTabs)
        return Refuse("tab number " + std::to_string(tab) + " is not between 0 and " +
                      std::to_string(TabWindow::maxTabs - 1));
    return true;
}

// The limit holds for columns and lines separately, not for their product; both 0 and 10000 are
// accepted.
bool DescriptionReader::ReadCount(int& value)
{
    if (!reader.ReadInt(value))
        return false;
    if (value < 0 || value > maxTextboxCells)
        return Refuse("text box size " + std::to_string(value) + " is not between 0 and " +
                      std::to_string(maxTextboxCells));
    return true;
}

// Returns false in every case, so a caller can report and stop with a single return statement.
bool DescriptionReader::Refuse(const std::string& what)
{
    std::cerr << "Error in GUI description file '" << file << "' on line " << reader.GetLine() << ": " << what
              << std::endl;
    return false;
}

} // namespace

// The return value is true even on failure; the outcome is in loaded.
bool GuiContext::StartGUI(const std::string& file)
{
    TraceScope scope("GuiContext", "StartGUI");
    std::cerr << "Starting GUI from " << file << std::endl;
    DescriptionReader description(*this, file);

    Theme* defaultTheme = ReplaceTheme(themes, "default");
    // The file is optional: without it the theme keeps its built-in defaults.
    if (std::ifstream("default.theme").is_open())
        defaultTheme->Read("default.theme");

    description.ReadAll();
    description.Finish();
    // Taken after reading, because CONF lines change it. A refused line elsewhere does not make it
    // false.
    loaded = description.GetLoaded();
    return true;
}
