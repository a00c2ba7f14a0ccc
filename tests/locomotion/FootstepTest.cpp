/*
 * Walks the squirrel over ground or up a trunk and checks the footstep sounds it makes. The
 * headless audio system keeps a list of the clips played, and the tests filter the steps out of
 * it. Their number is compared with the distance travelled, and their names with the surface, the
 * season and whether the squirrel is inside a house.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/interface/SoundManager.h"
#include "game/world/SeasonManager.h"
#include "tests/locomotion/LocomotionScene.h"

namespace locomotion_test {
namespace {

struct StepCase {
    const char* name;
    bool onTrunk;
    bool winter;
    bool insideHouse;
    const char* clip;  // what every step sounds like
};

class Footsteps : public LocomotionScene, public ::testing::WithParamInterface<StepCase> {
protected:
    // Sets up what the steps need to be heard: a sound manager with a source to play through, and
    // a season manager, whose season the winter cases change afterwards.
    void Hear() {
        sound = &world().CreateObject("SoundManager").Attach<SoundManager>();
        Managers::Of(world()).soundManager = sound;
        sound->Init();
        sound->audioSource = &world().CreateObject("Ears").Attach<engine::AudioSource>();
        seasons = &world().CreateObject("SeasonManager").Attach<SeasonManager>();
        Managers::Of(world()).seasonManager = seasons;
    }
    std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const auto& p : tw_.world().GetSystem<engine::AudioSystem>().headless().Played()) {
            // Finds the prefix only at the very start of the name. Other sounds are dropped and
            // the order of playing is kept.
            if (p.clip.rfind("step_", 0) == 0) steps.push_back(p.clip);
        }
        return steps;
    }

    SoundManager* sound = nullptr;
    SeasonManager* seasons = nullptr;
};

TEST_P(Footsteps, SoundOnWhatIsUnderfootOncePerStride) {
    const StepCase& c = GetParam();
    Hear();
    Terrain();
    if (c.onTrunk) {
        Trunk();
        Squirrel(OnTrunkAt(4), OnTrunkFace());
    } else {
        Squirrel({0, kRestHeight, 0});
    }
    if (c.winter) seasons->curSeason = SeasonManager::Season::WINTER;
    player->insideHouse = c.insideHouse;
    FixedStep(50);
    EXPECT_TRUE(Steps().empty()) << "standing still makes no sound";

    const Vector3 before = SquirrelPosition();
    input->SetAxis("Vertical", 1);
    FixedStep(100);
    input->SetAxis("Vertical", 0);
    // Confirms that the squirrel climbs in the trunk cases and in no others, since the expected
    // sound depends on it.
    ASSERT_EQ(move->treeClimbEnabled, c.onTrunk);
    const float travelled = engine::Distance(SquirrelPosition(), before);
    ASSERT_GT(travelled, 5);

    const std::vector<std::string> steps = Steps();
    // Half a stride to the first step, then one a stride.
    const auto expected = static_cast<std::size_t>((travelled + move->strideLength * 0.5f) / move->strideLength);
    // For example, 7 units with a stride of 2 give (7 + 1) / 2 = 4 steps, at 1, 3, 5 and 7. One
    // step more or less is accepted.
    EXPECT_NEAR(static_cast<double>(steps.size()), static_cast<double>(expected), 1.0) << travelled;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The last character of a clip name tells the variants of one surface apart. It is cut off
        // here, while the check below compares whole names, so that neighbouring steps must use
        // different variants.
        EXPECT_EQ(steps[i].substr(0, steps[i].size() - 1), c.clip) << i;
        if (i > 0) {
            EXPECT_NE(steps[i], steps[i - 1]) << "the same paw sound twice in a row";
        }
    }
}

// Winter changes the sound only on open ground. A trunk and the inside of a house sound like bark
// in either season.
INSTANTIATE_TEST_SUITE_P(Locomotion, Footsteps,
                         ::testing::Values(StepCase{"EarthInSummer", false, false, false, "step_earth"},
                                           StepCase{"SnowInWinter", false, true, false, "step_snow"},
                                           StepCase{"BarkUpATrunk", true, false, false, "step_bark"},
                                           StepCase{"BarkUpATrunkInWinter", true, true, false, "step_bark"},
                                           StepCase{"WoodInAHollow", false, false, true, "step_bark"},
                                           StepCase{"WoodInAHollowInWinter", false, true, true, "step_bark"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace locomotion_test
