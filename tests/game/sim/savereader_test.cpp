/*
 * Damages a real save in many ways and checks that loading refuses it with a telling message,
 * while the running reign, the random stream and the file stay as they were. It then checks that
 * texts and numbers come back unchanged from SaveWriter through SaveReader. One good save is
 * played and kept as text; helpers change a line and make a fitting checksum, and a table of such
 * cases feeds one test. A reader is used in order: Parse, then a get for each line, then Finish.
 */
#include "game/sim/savereader.h"

#include "game/sim/reignsave.h"
#include "game/sim/savefile.h"
#include "game/sim/savewriter.h"
#include "tests/game/sim/reign_world.h"
#include "tests/game/sim/save_test_support.h"
#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace {

// A real save of a reign in a famine, with notices, stories and pushed prices.
std::string GoodSave()
{
    // Played once per process and kept, since many rows start from it. The first call builds and
    // plays a world, which moves the shared random stream, so it must not fall between taking a
    // stream state and comparing it.
    static std::string text;
    if (text.empty()) {
        TempDir dir;
        ReignWorld world(11);
        CoutDiscard quiet;
        for (int k = 0; k < 66; ++k)
            world.Act(k);
        std::string error;
        EXPECT_TRUE(ReignSave::Save(dir.File("reign.save"), world.GetReign(), nullptr, error)) << error;
        text = FileBytes(dir.File("reign.save"));
    }
    return text;
}

// text without its checksum line, and with one made for what is left.
std::string Body(const std::string& text)
{
    // Searches from the end, so the last "checksum " is cut; the line break before it stays, and
    // the body ends in a whole line.
    return text.substr(0, text.rfind("checksum "));
}

// Lets a damaged body pass the checksum, so that the reader gets as far as the check a row is
// about. The body must end in a line break, or the checksum would be joined to its last line.
std::string Sealed(const std::string& body)
{
    char line[32];
    snprintf(line, sizeof line, "checksum %08x\n", SaveFile::Checksum(body));
    return body + line;
}

// The good save with the line name given another value (or gone, for an
// empty value), sealed again.
std::string WithLine(const std::string& name, const std::string& value)
{
    std::string body = Body(GoodSave());
    // The line break ahead of the name keeps it from matching the end of a longer name. If nothing
    // is found, npos + 1 wraps to 0, which the next line reports.
    const size_t start = body.find("\n" + name + " ") + 1;
    EXPECT_NE(start, 0u) << name;
    const size_t end = body.find('\n', start) + 1;
    // The cut takes in the line's own break, so a removed line leaves no empty one. The value goes
    // in as given, unescaped, which BrokenEscape needs.
    body.replace(start, end - start, value.empty() ? "" : name + " " + value + "\n");
    return Sealed(body);
}

std::string LineValue(const std::string& name)
{
    const std::string text = GoodSave();
    // The 2 stands for the line break before the name and the space after it: for "date.day" the
    // value starts 10 characters after the match.
    const size_t start = text.find("\n" + name + " ") + name.size() + 2;
    return text.substr(start, text.find('\n', start) - start);
}

// The contents are functions, not strings, so the good save is played when a test runs and not
// while the table is being initialised.
struct Damage {
    const char* name;
    // What is at the file's place; null for nothing there.
    std::string (*contents)();
    // A part of the full message, which also names the path and may give line numbers that a row
    // does not spell out.
    const char* message;
    // A line the reign does not know may be the screen's, which a summary
    // leaves to the load.
    bool summaryPasses = false;
};

void PrintTo(const Damage& row, std::ostream* out)
{
    *out << row.name;
}

// Rows built by Sealed or WithLine have a right checksum; the others are caught before a value is
// looked at. The version rows cut 17 characters, the length of "quellmark-reign 2", and put
// another first line in front of the rest.
const Damage Damages[] = {
    {"Missing", nullptr, "Could not read ", },
    {"Empty", [] { return std::string(); }, ": the file is empty"},
    {"CutInALine", [] { return GoodSave().substr(0, GoodSave().size() / 2); }, "its last line is not whole"},
    {"CutAtALineEnd", [] { return Body(GoodSave()); }, "its checksum line is missing"},
    {"ChangedByte",
     [] {
         // The name and its space are 16 characters, so this flips the lowest bit of the value's
         // first character, turning a 6 into a 7. The number stays readable, and only the old
         // checksum gives the change away.
         std::string text = GoodSave();
         text[text.find("country.0.funds ") + 16] ^= 1;
         return text;
     },
     "the checksum is wrong"},
    {"NewerVersion", [] { return Sealed("quellmark-reign 3" + Body(GoodSave()).substr(17)); },
     "saved by a newer version of the game (format 3; this one reads up to 2)"},
    {"UnknownVersion", [] { return Sealed("quellmark-reign one" + Body(GoodSave()).substr(17)); },
     "the format version \"one\" is unknown"},
    {"AnotherProgramsFile", [] { return std::string("[Desktop Entry]\nName=Quellmark\n"); },
     "this is not a saved reign of Quellmark"},
    {"OutOfRange", [] { return WithLine("country.0.job.0", "1.5"); }, "'country.0.job.0' is out of its range 0 to 1: 1.5"},
    {"NotFinite", [] { return WithLine("country.0.funds", "nan"); }, "'country.0.funds' is not a finite number: nan"},
    {"InfiniteWhereNoneMayBe", [] { return WithLine("country.3.population", "inf"); },
     "'country.3.population' is not a finite number: inf"},
    {"FloatOverflow", [] { return WithLine("country.0.morale", "1e39"); }, "'country.0.morale' is not a number"},
    {"NotANumber", [] { return WithLine("date.day", "16th"); }, "'date.day' is not a whole number: \"16th\""},
    {"MissingLine", [] { return WithLine("report.seconds", ""); }, "the line 'report.seconds' is missing"},
    {"RepeatedLine", [] { return Sealed(Body(GoodSave()) + "date.day " + LineValue("date.day") + "\n"); },
     "repeats 'date.day' of line"},
    {"NoticeCountTooHigh",
     [] { return WithLine("report.notices", std::to_string(std::stoi(LineValue("report.notices")) + 1)); },
     "of 'report.notices' does not match the"},
    {"StoryCountTooLow", [] { return WithLine("newspaper.stories", "0"); },
     "the count 0 of 'newspaper.stories' does not match the 1 items the file holds"},
    {"CountryMissing", [] { return WithLine("country", "12"); },
     "the count 12 of 'country' does not match the 13 items the file holds"},
    {"UnknownLine", [] { return Sealed(Body(GoodSave()) + "country.0.gold 5\n"); },
     "'country.0.gold' is no value this game knows", true},
    {"BrokenEscape", [] { return WithLine("country.4.name", "Sek\\qyb"); },
     "'country.4.name' holds a broken escape"},
    {"NotANamedValue", [] { return Sealed(Body(GoodSave()) + "Just words\n"); }, "is not a named value"},
    {"RandomStateOfAnotherKind", [] { return WithLine("random.0", "4"); },
     "the random stream's state is not one the C library makes"},
};

class DamagedSave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSave, IsRefusedWithItsMessageAndNothingChanges)
{
    const Damage& row = GetParam();
    TempDir dir;
    const std::string path = dir.File("reign.save");
    if (row.contents != nullptr)
        WriteBytes(path, row.contents());
    // Zeroed, so that with nothing at the path both stat calls fail and the times still compare
    // equal.
    struct stat before {};
    stat(path.c_str(), &before);
    const std::string bytes = FileBytes(path);
    const std::set<std::string> names = Names(dir.GetPath());

    // Built after the damaged text, because making that text may play a world of its own. The five
    // actions take the reign away from its start, so a load that reset it would show.
    ReignWorld running(3);
    CoutDiscard quiet;
    for (int k = 0; k < 5; ++k)
        running.Act(k);
    const std::string state = running.State();
    const RandomState stream = GetRandomState();
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReignSave::Load(path, running.GetReign(), nullptr, error));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(row.message), std::string::npos) << error;
    // The refusal is printed once, and nothing else is printed with it.
    EXPECT_EQ(printed, error + "\n");
    // The damage often lies well into the file, so this holds only if Load changes nothing until
    // the whole file has passed.
    EXPECT_EQ(running.State(), state);
    const RandomState after = GetRandomState();
    EXPECT_TRUE(std::equal(stream.words, stream.words + RandomState::Words, after.words));
    ReignSave::Summary summary;
    testing::internal::CaptureStderr();
    // Asks that Describe succeed exactly when summaryPasses is set: for most rows the right side
    // is true, so Describe must return false.
    EXPECT_NE(ReignSave::Describe(path, summary, error), !row.summaryPasses);
    testing::internal::GetCapturedStderr();

    struct stat now {};
    stat(path.c_str(), &now);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Names(dir.GetPath()), names);
    EXPECT_EQ(now.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(now.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // Only a file that is there is damaged and to be moved aside.
    EXPECT_EQ(SaveFile::Exists(path), row.contents != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedSave, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

// Something stands at the path but cannot be read as a file, and the message says so instead of
// calling it empty or damaged.
TEST(DamagedSave, ADirectoryInItsPlaceIsRefused)
{
    TempDir dir;
    const std::string path = dir.File("reign.save");
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ReignWorld running(3);
    const std::string state = running.State();
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReignSave::Load(path, running.GetReign(), nullptr, error));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "Could not read " + path + ": it is a directory, not a saved reign");
    EXPECT_EQ(running.State(), state);
}

// Damaged files are moved aside under names of their own, so that no later
// save and no later damage overwrites one.
TEST(DamagedSave, IsMovedAsideNeverOverAnother)
{
    TempDir dir;
    const std::string path = dir.File("reign.save");
    std::vector<std::string> asides;
    // The same path is damaged three times in quick succession, so names that relied on a coarse
    // clock alone would collide.
    for (const char* damage : {"first damage", "second damage", "third damage"}) {
        WriteBytes(path, damage);
        std::string aside;
        std::string error;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(SaveFile::MoveAside(path, aside, error)) << error;
        // MoveAside also prints when it succeeds, so that the player learns where the file went.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "The damaged " + path + " is kept as " + aside + "\n");
        EXPECT_EQ(aside.rfind(path + ".damaged-", 0), 0u) << aside;
        EXPECT_EQ(FileBytes(path), "<no file>");
        asides.push_back(aside);
    }
    EXPECT_EQ(FileBytes(asides[0]), "first damage");
    EXPECT_EQ(FileBytes(asides[1]), "second damage");
    EXPECT_EQ(FileBytes(asides[2]), "third damage");
    EXPECT_EQ(Names(dir.GetPath()).size(), 3u);
}

TEST(SaveText, RoundTripsEveryByte)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    // The texts aim at the escaping: outer spaces, a backslash that looks like an escape, real
    // line breaks, all 256 byte values, and bytes beyond ASCII. The last one needs its length of 8
    // given, or it would end at the nul.
    const std::string texts[] = {"", " leading and trailing ", "\\n is not a new line", "line\nbreak\r\n", all,
                                 "K\xc3\xb6nigsberg \\x41", std::string("nul\0byte", 8)};
    SaveWriter writer;
    for (size_t i = 0; i < std::size(texts); ++i)
        writer.PutText("text." + std::to_string(i), texts[i]);
    // The check below expects 9 line breaks: seven texts, the version line and the checksum line.
    const std::string file = writer.GetText();
    // One value a line: no byte of a text breaks its line.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(std::size(texts)) + 2);
    SaveReader reader("texts");
    ASSERT_TRUE(reader.Parse(file));
    for (size_t i = 0; i < std::size(texts); ++i) {
        // Starts as something else, so that the empty text is seen to be written and not just left
        // alone.
        std::string value = "unread";
        EXPECT_TRUE(reader.GetText("text." + std::to_string(i), value));
        EXPECT_EQ(value, texts[i]) << i;
    }
    EXPECT_TRUE(reader.Finish());
}

TEST(SaveText, NumbersReadBackExactly)
{
    // The edges of the type: negative zero, the smallest normal and subnormal values, the largest
    // of either sign, and fractions that binary cannot hold exactly.
    const float floats[] = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -FLT_MAX, 6085.4316f};
    const double doubles[] = {0.1, 1.0 / 3.0, DBL_MIN, DBL_TRUE_MIN, DBL_MAX, -1e-300, 4275.08984375};
    const int64_t wholes[] = {0, -1, INT64_MAX, INT64_MIN};
    SaveWriter writer;
    for (size_t i = 0; i < std::size(floats); ++i)
        writer.Put("f." + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(doubles); ++i)
        writer.Put("d." + std::to_string(i), doubles[i]);
    for (size_t i = 0; i < std::size(wholes); ++i)
        writer.Put("w." + std::to_string(i), wholes[i]);
    writer.Put("highest", HUGE_VAL);
    SaveReader reader("numbers");
    ASSERT_TRUE(reader.Parse(writer.GetText()));
    for (size_t i = 0; i < std::size(floats); ++i) {
        // 7 is not among the numbers written, so a value left untouched would fail the comparison.
        float value = 7;
        EXPECT_TRUE(reader.Get("f." + std::to_string(i), -FLT_MAX, FLT_MAX, value));
        // Compares the bits, because == takes -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(memcmp(&value, &floats[i], sizeof value), 0) << floats[i];
    }
    for (size_t i = 0; i < std::size(doubles); ++i) {
        double value = 7;
        EXPECT_TRUE(reader.Get("d." + std::to_string(i), -DBL_MAX, DBL_MAX, value));
        EXPECT_EQ(value, doubles[i]);
    }
    for (size_t i = 0; i < std::size(wholes); ++i) {
        int64_t value = 7;
        EXPECT_TRUE(reader.Get("w." + std::to_string(i), INT64_MIN, INT64_MAX, value));
        EXPECT_EQ(value, wholes[i]);
    }
    // An infinity passes only where its bound is infinite.
    double highest = 0;
    EXPECT_TRUE(reader.Get("highest", -HUGE_VAL, HUGE_VAL, highest));
    EXPECT_EQ(highest, HUGE_VAL);
    // Succeeds only if no line was left unread, so the loops above must take all that was written.
    EXPECT_TRUE(reader.Finish());
}

// The first refusal holds for the rest of the reader's use: b is 1 and within 0 to 4, yet it is
// refused after a, and Finish fails too. Callers may therefore chain their reads and look at the
// end.
TEST(SaveText, IsReadOnlyOnceAtTheFirstRefusal)
{
    SaveWriter writer;
    writer.Put("a", 5);
    writer.Put("b", 1);
    SaveReader reader("once");
    ASSERT_TRUE(reader.Parse(writer.GetText()));
    int a = 0;
    int b = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reader.Get("a", 0, 4, a));
    EXPECT_FALSE(reader.Get("b", 0, 4, b));
    EXPECT_FALSE(reader.Finish());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "once: line 2 'a' is out of its range 0 to 4: 5\n");
    // A refused value is not stored, so the caller's variable keeps what it had.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

} // namespace
