// The kept reign's reader on arbitrary files: whatever it takes in must
// leave a world the simulation can step.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "game/sim/reignsave.h"
#include "game/sim/savefile.h"
#include "game/sim/savereader.h"
#include "tests/game/sim/reign_world.h"

namespace {

void Load(const std::string& text)
{
    SaveReader reader("fuzz.save");
    if (!reader.Parse(text))
        return;
    ReignWorld world(11);
    if (!ReignSave::Take(reader, world.GetReign(), nullptr))
        return;
    for (int k = 60; k < 80; ++k)
        world.Act(k);
}

// The text with its last line replaced by the checksum of the rest, so that
// mutations reach the values and not only the checksum's refusal.
std::string WithChecksum(const std::string& text)
{
    const size_t last = text.rfind('\n', text.empty() ? 0 : text.size() - 2);
    const std::string body = last == std::string::npos ? "" : text.substr(0, last + 1);
    char line[32];
    snprintf(line, sizeof line, "checksum %08x\n", SaveFile::Checksum(body));
    return body + line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader's messages and the simulation's verdicts would only slow
    // the run; sanitizer reports use the descriptor itself.
    static const bool quiet = (std::cerr.rdbuf(nullptr), std::cout.rdbuf(nullptr), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Load(text);
    Load(WithChecksum(text));
    return 0;
}
