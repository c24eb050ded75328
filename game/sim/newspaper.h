#ifndef QUELLMARK_SIM_NEWSPAPER_H
#define QUELLMARK_SIM_NEWSPAPER_H

#include <list>
#include <string>

class Country;

// The player's newspaper: one edition a game day, its story chosen by the
// country's crime level.
class Newspaper {
public:
    // c is not owned and must outlive the paper.
    explicit Newspaper(Country* c);

    const Country* GetCountry() const { return country; }
    std::list<std::string> GetStories() const { return stories; }
    void SetStories(const std::list<std::string>& value) { stories = value; }
    float GetTimer() const { return timer; }
    void SetTimer(float value) { timer = value; }

    void Update(float seconds);
    void Generate();

private:
    Country* country;
    std::list<std::string> stories;
    float timer;
};

#endif
