/*
 * Keeps a page number, moves it on button clicks and rewrites the window's text from the story at
 * that position.
 */
#include "game/app/newspaperpanel.h"

#include <iterator>
#include <list>
#include <sstream>
#include <string>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"
#include "game/sim/newspaper.h"

void NewspaperPanel::Find()
{
    TraceScope scope("NewspaperPanel", "Find");
    window = RequiredWidget("newspaper");
    text = RequiredWidget("paperlab");
    previous = RequiredWidget("PrevPage");
    next = OptionalWidget("NextPage");
}

void NewspaperPanel::Start(const Country& player)
{
    TraceScope scope("NewspaperPanel", "Start");
    window->SetText(player.GetName() + " Newspaper");
}

void NewspaperPanel::Update(const Newspaper& newspaper)
{
    TraceScope scope("NewspaperPanel", "Update");
    // The page is unsigned, so stepping back from 0 would wrap to a huge number.
    if (previous->BeenClicked() && page != 0)
        page -= 1;
    std::list<std::string> stories = newspaper.GetStories();
    // Adding to page instead of subtracting from size keeps an empty list from wrapping.
    if (WasClicked(next) && page + 1 < stories.size())
        page += 1;
    std::ostringstream shown;
    shown << "Page " << page + 1 << "\n";
    // A page past the last story shows its heading alone.
    if (stories.size() > page)
        shown << *std::next(stories.begin(), page);
    text->SetText(shown.str());
}
