#ifndef QUELLMARK_SIM_REIGNSAVE_H
#define QUELLMARK_SIM_REIGNSAVE_H

#include <functional>
#include <string>

#include "game/sim/date.h"

class Country;
class Newspaper;
class ReignReport;
class SaveReader;
class SaveWriter;

// The game's world as the screen holds it; nothing here is owned.
struct Reign {
    Country* player;
    // ReignSave::Countries of them, in the order of the trade list.
    Country* const* countries;
    Date* date;
    Newspaper* newspaper;
    ReignReport* report;
};

// A whole reign in a kept file: every value of the countries, the date, the
// newspaper and the report that a later step reads, and the C library's
// random stream, so that a reign loaded goes on exactly as it would have
// gone on had it never stopped. The screen's own values go through the same
// file by the callbacks.
class ReignSave {
public:
    static const int Countries = 12;

    // What a kept reign is, for the offer to continue it.
    struct Summary {
        Date date{"0/0/0 0:0:0"};
        int weeksReigned = 0;
        float population = 0;
        float funds = 0;
    };

    // Puts the screen's values; their names must differ from the reign's,
    // which begin "country.", "date.", "newspaper.", "report." and "random.".
    using ExtraWriter = std::function<void(SaveWriter&)>;
    // Takes the screen's values and keeps them aside; they are to be used
    // only once Load has returned true. False where one is refused.
    using ExtraReader = std::function<bool(SaveReader&)>;

    // Changes nothing of the game and draws no random number. error says
    // what failed, as standard error did.
    static bool Save(const std::string& path, const Reign& reign, const ExtraWriter& extra, std::string& error);
    // The world changes only when the whole file is read and right, the
    // screen's values too; then the random stream is the one saved. A file
    // refused changes nothing, on disk or in the game.
    static bool Load(const std::string& path, const Reign& reign, const ExtraReader& extra, std::string& error);
    // The reign's part of the file checked in full, the screen's left for
    // Load; changes nothing.
    static bool Describe(const std::string& path, Summary& summary, std::string& error);
    // The file's lines taken into the reign, as Load does after reading.
    static bool Take(SaveReader& reader, const Reign& reign, const ExtraReader& extra);
};

#endif
