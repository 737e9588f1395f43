// A scripted survival run from start to replay: the course is built past x = 240, chasers come and
// are struck down while the player pushes on, the score rises, the run ends on the end screen, a
// watched video revives it, it ends again and the replay starts a new run.
#include <cstdio>

#include "binary_run.h"

namespace scenario {
namespace {

class SurvivalRun : public BinaryRun {};

// The player walks right swinging the sword. Whenever the end screen may be up, the script asks
// for the revive video and closes it after 5.5 s (the video lasts 5 s); from step 3000 it presses
// replay instead. Taps that find no such button do nothing.
std::string script() {
    nlohmann::json events = nlohmann::json::array();
    auto stick = [&](int step) {
        const int beat = step / 20;
        const float y = beat % 3 == 0 ? 0.9f : beat % 3 == 1 ? -0.5f : 0.1f;
        const float x = beat % 4 == 3 ? -0.6f : 1.0f;
        events.push_back({{"step", step}, {"stick", {{"side", "right"}, {"x", x}, {"y", y}}}});
    };
    for (int step = 0; step < 6000; step += 20) stick(step);
    for (int step = 1000; step < 3000; step += 400) {
        events.push_back({{"step", step}, {"tap", {{"name", "Watch Video"}}}});
        events.push_back({{"step", step + 340}, {"tap", {{"name", "AdClose"}}}});
    }
    for (int step = 3000; step < 6000; step += 150) events.push_back({{"step", step}, {"tap", {{"name", "Replay Survival"}}}});
    return events.dump();
}

TEST_F(SurvivalRun, CourseChasersScoreEndReviveAndReplay) {
    write("input.json", script());
    Result r = run("--scene survival --seed 3 --steps 6000 --set Skirmish.GameManager.weaponB=1 --input " +
                   path("input.json") + " --log " + path("log.txt") + " --dump " + path("dump.json") +
                   " --dump-every 50");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json frames = readJson("dump.json");
    ASSERT_GT(frames.size(), 100u);

    // The course of the first frame.
    const nlohmann::json& first = frames.front();
    const nlohmann::json gen = component(first, "SurvivorMapGeneration");
    EXPECT_GE(gen["separationEntreElement"].get<float>(), 240);
    EXPECT_EQ(gen["TypeObject"], 2);
    float farthest = 0;
    for (const auto& o : first["objects"])
        if (o["name"] == "EscalierMonte") farthest = std::max(farthest, o["position"][0].get<float>());
    EXPECT_GE(farthest + 17.66f, 240);

    // Through the run: the score only rises within a run, an end, a revive, a second end, a replay.
    enum class Phase { Running, Ended, Revived, EndedAgain, Replayed };
    Phase phase = Phase::Running;
    float score = 0, best = 0;
    int sent = 0;
    float startX = 0, farthestX = 0;
    bool startSeen = false;
    for (const auto& f : frames) {
        const nlohmann::json* b = objectAt(f, "Barre Survie/Barre");
        const nlohmann::json* torso = objectAt(f, "Perso/Corps");
        ASSERT_TRUE(b && torso);
        const auto& bar = (*b)["components"]["barre"];
        const float record = bar["TimeRecord"].get<float>();
        const bool stop = bar["STOP"].get<bool>();
        const nlohmann::json* replay = objectAt(f, "Replay Survival");
        const bool endShown = replay && (*replay)["active"].get<bool>();
        if (!startSeen) {
            startX = (*torso)["position"][0].get<float>();
            startSeen = true;
        }
        switch (phase) {
            case Phase::Running:
            case Phase::Revived:
                EXPECT_GE(record, score);
                farthestX = std::max(farthestX, (*torso)["position"][0].get<float>());
                if (stop) {
                    EXPECT_TRUE(endShown);
                    phase = phase == Phase::Running ? Phase::Ended : Phase::EndedAgain;
                }
                break;
            case Phase::Ended:
                if (!stop) {
                    EXPECT_FLOAT_EQ(bar["Hp"].get<float>(), 1);
                    EXPECT_GE(record, score);  // the revived run keeps its score
                    phase = Phase::Revived;
                }
                break;
            case Phase::EndedAgain:
                if (!stop) {
                    EXPECT_LT(record, score);  // a new run starts from nothing
                    phase = Phase::Replayed;
                }
                break;
            case Phase::Replayed: break;
        }
        if (phase != Phase::Replayed) score = record;
        best = std::max(best, record);
        sent = std::max(sent, component(f, "SurvivalSpawner")["chasersSent"].get<int>());
    }
    EXPECT_EQ(phase, Phase::Replayed);
    EXPECT_GE(best, 5);  // chasers struck down
    EXPECT_GE(sent, 10);
    EXPECT_GT(farthestX - startX, 60);
    const std::string log = read(path("log.txt"));
    EXPECT_NE(log.find("AI collision"), std::string::npos);
    EXPECT_NE(log.find("User reward earned"), std::string::npos);

    // The next run shows the best of this one, kept in the store.
    r = run("--scene survival --steps 2 --dump " + path("again.json"));
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const nlohmann::json again = readJson("again.json");
    const nlohmann::json* shown = objectAt(again, "Survival Scores/Best Score");
    ASSERT_NE(shown, nullptr);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Best Score : %.7g", static_cast<double>(best));
    EXPECT_EQ((*shown)["components"]["TextMesh"]["text"], expected);
}

}  // namespace
}  // namespace scenario
