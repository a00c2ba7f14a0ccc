#pragma once

// The whole game booted from start-up on the real content, headless, with the autoplayer as
// the only input source; the run is stepped in fixed frames and observed from outside.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/autoplay/Autoplayer.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "tests/support/TestWorld.h"

namespace autoplay_test {

class AutoplayRun {
public:
    // Makes the run's only input source from its world, given the autoplayer made for it.
    using SourceMaker = std::function<std::unique_ptr<engine::IInputSource>(std::unique_ptr<Autoplayer>)>;

    explicit AutoplayRun(std::uint32_t seed = 1, const SourceMaker& make = nullptr) {
        game_ = std::make_unique<test::TestWorld>(test::GameContentDir(), seed);
        auto player = std::make_unique<Autoplayer>(game_->world());
        autoplayer_ = player.get();
        std::unique_ptr<engine::IInputSource> source = std::move(player);
        if (make) {
            source = make(std::unique_ptr<Autoplayer>(static_cast<Autoplayer*>(source.release())));
            // The maker may have dropped the autoplayer; only the source it returned plays.
            if (source.get() != autoplayer_) autoplayer_ = nullptr;
        }
        game_->world().GetSystem<engine::Input>().SetSource(std::move(source));
        StartGame(game_->world());
    }
    ~AutoplayRun() { game_.reset(); }

    engine::World& world() { return game_->world(); }
    // The autoplayer the run made (null when it was given another source).
    Autoplayer* autoplayer() { return autoplayer_; }
    PlayerManager* player() const { return Managers::Of(game_->world()).playerManager.get(); }
    double minutes() const { return game_->world().time().time() / 60.0; }

    void Step(int frames) { game_->Step(frames); }

    // Steps until `done` holds or `gameMinutes` of game time have passed; `each` runs every
    // simulated second.
    bool RunUntil(double gameMinutes, const std::function<bool()>& done, const std::function<void()>& each = nullptr) {
        const double end = game_->world().time().time() + gameMinutes * 60;
        std::int64_t frames = 0;
        // A frame limit too, in case the clock stops (a pause menu left open).
        const std::int64_t maxFrames = static_cast<std::int64_t>(gameMinutes * 60 * 60) + 6000;
        while (!done()) {
            if (game_->world().time().time() > end || frames++ > maxFrames) return false;
            game_->Step();
            if (each && frames % 60 == 0) each();
        }
        return true;
    }

private:
    std::unique_ptr<test::TestWorld> game_;
    Autoplayer* autoplayer_ = nullptr;
};

}  // namespace autoplay_test
