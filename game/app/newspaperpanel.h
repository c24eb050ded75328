#ifndef QUELLMARK_APP_NEWSPAPERPANEL_H
#define QUELLMARK_APP_NEWSPAPERPANEL_H

#include <cstdint>

class Country;
class GLWidget;
class Newspaper;

// The newspaper's window: one story a page, turned back and forward.
class NewspaperPanel {
public:
    void Find();
    // The window's caption names the player's country.
    void Start(const Country& player);
    // Turns the page for a clicked button and shows the page.
    void Update(const Newspaper& newspaper);

    // The page shown, counting from 0.
    uint32_t GetPage() const { return page; }
    void SetPage(uint32_t value) { page = value; }

private:
    uint32_t page = 0;
    GLWidget* window = nullptr;
    GLWidget* text = nullptr;
    GLWidget* previous = nullptr;
    GLWidget* next = nullptr;
};

#endif
