/*
 * Builds a CLI11 parser whose options write into a local CommandLine, runs it once over argv, then
 * maps the chosen subcommand to a RunMode. Validators refuse a value by returning text and the
 * skill list parser by throwing; both surface as a ParseError, which becomes one usage exit code
 * after the message is written. Fields that must show whether a flag was given are set from
 * callbacks, so an absent flag leaves them as they were. On help or an error the function returns
 * before the mode is chosen, so callers have to test exitCode first.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "content/Scenes.h"

namespace {

// Replaces CLI11's own per-error codes, so that a bad argument gives one value whatever the kind
// of mistake.
constexpr int EXIT_USAGE = 64;

// CLI::Range lets nan through (every comparison with it is false), and a float flag must be finite.
CLI::Validator FiniteRange(double lo, double hi) {
    // The text is built up front and copied into the lambda, which runs long after this function
    // has returned.
    std::ostringstream range;
    range << "[" << lo << " - " << hi << "]";
    return CLI::Validator(
        [lo, hi, text = range.str()](std::string& input) -> std::string {
            // Both ends are included: with 0 and 3600, "3600" passes, while "3600.5", "inf" and
            // "abc" are refused.
            double v = 0;
            if (!CLI::detail::lexical_cast(input, v) || !std::isfinite(v) || v < lo || v > hi)
                return "Value " + input + " not in range " + text;
            // An empty string is how a CLI11 validator reports success.
            return {};
        },
        "FLOAT in " + range.str());
}

CLI::Validator SceneName() {
    std::string list;
    for (const auto& name : SceneNames()) list += (list.empty() ? "" : ", ") + name;
    return CLI::Validator(
        [list](std::string& input) -> std::string {
            // The match is exact, including case, unlike the names taken by --pilot.
            for (const auto& name : SceneNames())
                if (name == input) return {};
            return "unknown scene " + input + " (scenes: " + list + ")";
        },
        "one of: " + list);
}

}  // namespace

// "0,6,5" as skill ids; throws a validation error for anything else, so it reads as a usage error.
static std::vector<int> ParseSkillList(const std::string& text) {
    std::vector<int> ids;
    std::stringstream in(text);
    std::string item;
    // "0,6,5" yields three items and {0, 6, 5}. Empty text yields no items, so the result is an
    // empty list, which is how "none" is asked for.
    while (std::getline(in, item, ',')) {
        int id = -1;
        // from_chars stops at the first character that is no digit and skips no spaces, so
        // comparing end with the item's end refuses "5x", and " 6" or an empty item fails through
        // ec. "-1" does parse and is caught by the range test.
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
        if (ec != std::errc() || end != item.data() + item.size() || id < 0 || id > 7)
            throw CLI::ValidationError("--skills", "not a skill id (0-7): \"" + item + "\"");
        ids.push_back(id);
    }
    // Counted after the loop, so a bad id is reported ahead of a list that is too long. Repeated
    // ids are kept and count towards the three.
    if (ids.size() > 3) throw CLI::ValidationError("--skills", "at most 3 skills");
    return ids;
}

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // The options below hold references into cl, so it is declared before app and outlives it.
    CommandLine cl;
    CLI::App app{"Pitchside: one-on-one football. With no mode, plays the game in a window."};
    // No subcommand is allowed and leaves mode at its default, Play; two are an error.
    app.require_subcommand(0, 1);

    CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default)");
    CLI::App* demo = app.add_subcommand("demo", "The game playing itself: the human side on the autopilot");
    // Each mode gets its own option writing the same field, which cannot clash because at most one
    // subcommand is accepted.
    for (CLI::App* windowed : {play, demo})
        windowed
            ->add_option_function<int>(
                "--match-seconds", [&cl](const int& v) { cl.matchSeconds = v; }, "Length of every match")
            ->check(CLI::Range(5, 3600));

    // One line per flag: a new one is an add_option with its field and its check.
    CLI::App* sim =
        app.add_subcommand("sim", "Play whole matches with no window and no sound, autopilot against CPU");
    // The handle is kept so that --tournaments can exclude it: giving both flags is a usage error.
    CLI::Option* matches =
        sim->add_option("--matches", cl.sim.matches, "How many matches")->check(CLI::Range(0, 1000000));
    sim->add_option_function<int>(
           "--tournaments", [&cl](const int& v) { cl.sim.tournaments = v; },
           "How many whole tournaments instead, from a new player's store kept in memory")
        ->check(CLI::Range(0, 100000))
        ->excludes(matches);
    sim->add_option("--seed", cl.sim.seed, "Random seed: the same seed gives the same output");
    sim->add_option_function<int>(
           "--level", [&cl](const int& v) { cl.sim.level = v; }, "CPU level; the stored one when absent")
        ->check(CLI::Range(0, 8));
    const std::map<std::string, PilotStrength> pilots = {{"weak", PilotStrength::Weak},
                                                         {"default", PilotStrength::Default},
                                                         {"strong", PilotStrength::Strong}};
    sim->add_option("--pilot", cl.sim.pilot, "How well the autopilot plays: weak, default or strong")
        ->transform(CLI::CheckedTransformer(pilots, CLI::ignore_case))
        ->option_text("weak|default|strong");
    sim->add_flag("--json", cl.sim.json, "One JSON record per match and a summary");
    // The callback runs inside app.parse, so what ParseSkillList throws lands in the ParseError
    // handler below.
    sim->add_option_function<std::string>(
        "--skills", [&cl](const std::string& v) { cl.sim.skills = ParseSkillList(v); },
        "Skills for the autopilot's side, e.g. 0,6,5 (at most 3, ids 0-7; \"\" for none); the stored "
        "choice when absent");

    CLI::App* capture =
        app.add_subcommand("capture", "Run a scene off-screen and save its last frame as a PNG");
    capture->add_option("--scene", cl.capture.scene, "Scene to load")->check(SceneName());
    // The upper limit also bounds the frame count main derives from it: 3600 seconds at 60 frames
    // is 216000.
    capture->add_option("--seconds", cl.capture.seconds, "Game time to run before the picture")
        ->check(FiniteRange(0, 3600));
    capture->add_option("--out", cl.capture.out, "PNG file to write")->required();
    capture->add_option("--width", cl.capture.width, "Picture width in pixels")->check(CLI::Range(16, 8192));
    capture->add_option("--height", cl.capture.height, "Picture height in pixels")
        ->check(CLI::Range(16, 8192));
    capture->add_flag("--demo", cl.capture.demo, "Put the human side on the autopilot");

    CLI::App* replay =
        app.add_subcommand("replay", "Play a recorded match (the data folder's replays/) in a window");
    replay->add_option("FILE", cl.replay.file, "The replay file")->required()->check(CLI::ExistingFile);
    replay->add_flag("--check", cl.replay.check,
                     "Re-simulate it with no window and print whether the final score matches the recording");

    try {
        // Both help exceptions derive from ParseError, so their handlers have to come first;
        // otherwise --help would end with the usage code.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        cl.exitCode = app.exit(e, out, err);
        return cl;
    } catch (const CLI::CallForAllHelp& e) {
        cl.exitCode = app.exit(e, out, err);
        return cl;
    } catch (const CLI::ParseError& e) {
        // Called for the message it writes; the code it returns is dropped in favour of
        // EXIT_USAGE.
        app.exit(e, out, err);
        cl.exitCode = EXIT_USAGE;
        return cl;
    }
    // Play needs no branch, since mode already starts as Play.
    if (app.got_subcommand("demo"))
        cl.mode = RunMode::Demo;
    else if (app.got_subcommand(sim))
        cl.mode = RunMode::Sim;
    else if (app.got_subcommand(capture))
        cl.mode = RunMode::Capture;
    else if (app.got_subcommand(replay))
        cl.mode = RunMode::Replay;
    return cl;
}
