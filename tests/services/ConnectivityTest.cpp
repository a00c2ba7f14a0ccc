/*
 * Runs the connection checks of InternetUtils against small HTTP servers on the local machine. The
 * blocking form probes two addresses in turn, stores a time for each and raises one event; the
 * task form reports through a callback while frames go on; ConnectivityCheck runs the start-up
 * check. Results live in the InternetUtils of the test's world, so each test gives it its own
 * addresses first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/SceneObject.h"
#include "game/services/ConnectivityCheck.h"
#include "game/services/InternetUtils.h"
#include "tests/services/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

namespace {

using Tolvar::InternetUtils;
using Server = test::LoopbackHttpServer;

// An empty component, there only to have something on which StartTask can run a task.
struct TaskHolder : engine::Component {};

// Steps frames until `done` holds, pausing a millisecond a frame so that requests on other
// threads get real time; gives up after about 15 s. Returns the frames stepped.
template <class Done>
int StepUntil(test::TestWorld& w, Done done) {
    int frames = 0;
    while (!done() && frames < 15000) {
        w.Step();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Also reached after giving up, so the caller has to check its condition again.
    return frames;
}

class Connectivity : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies both times at the moment of the event. Comparing them later with the final values
        // shows what had been measured when listeners were told.
        net().InternetConnectionChecked.Add(Callback<void()>([this] {
            ++notifications;
            timesAtNotification = {net().LastCorvelSitePingTime(), net().LastGoogleSitePingTime()};
        }));
    }
    InternetUtils& net() { return InternetUtils::Of(world.world()); }

    test::TestWorld world;

    int notifications = 0;
    // No measured time is negative, so -1 means that no notification has come.
    std::pair<float, float> timesAtNotification{-1, -1};
};

TEST_F(Connectivity, BothSitesOpenedMeasuresEachAndNotifiesAfterTheSecond) {
    // 204 carries no content and still counts as an opened site.
    Server first(200), second(204);
    net().SetProbeAddresses(first.url(), second.url());
    EXPECT_TRUE(net().CheckConnection());
    EXPECT_EQ(first.requests(), 1);
    EXPECT_EQ(second.requests(), 1);
    EXPECT_EQ(notifications, 1);
    EXPECT_GT(net().LastCorvelSitePingTime(), 0);
    EXPECT_GT(net().LastGoogleSitePingTime(), 0);
    // An event raised before the second probe ended would have copied an older value.
    EXPECT_EQ(timesAtNotification.second, net().LastGoogleSitePingTime());
}

// Each failing case: which probe fails, and how.
struct FailureCase {
    const char* name;
    bool firstFails;
    int status;  // 0: nothing listens
};

class ConnectivityFailure : public Connectivity, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConnectivityFailure, AnswersFalseWithBothTimesOfTheFailedProbe) {
    const FailureCase& c = GetParam();
    // The failing server is held here and not inside the if below, because it has to live until
    // the check is done. For a refused connection it stays empty and the address is one where
    // nothing listens.
    std::optional<Server> good(std::in_place, 200), bad;
    std::string badUrl = Server::RefusingUrl();
    if (c.status != 0) {
        bad.emplace(c.status);
        badUrl = bad->url();
    }
    net().SetProbeAddresses(c.firstFails ? badUrl : good->url(), c.firstFails ? good->url() : badUrl);
    EXPECT_FALSE(net().CheckConnection());
    EXPECT_EQ(notifications, 1);
    // A failed probe sets both times. When the second one fails, this also replaces the time the
    // first site had just been given.
    EXPECT_EQ(net().LastCorvelSitePingTime(), net().LastGoogleSitePingTime());
    EXPECT_GT(net().LastCorvelSitePingTime(), 0);
    // A failed first probe never reaches the second site.
    if (c.firstFails) {
        EXPECT_EQ(good->requests(), 0);
    }
}

// The case names become part of the test names, so they must be unique and made of plain letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ConnectivityFailure,
                         ::testing::Values(FailureCase{"FirstRefused", true, 0},
                                           FailureCase{"FirstErrorStatus", true, 500},
                                           FailureCase{"SecondRefused", false, 0},
                                           FailureCase{"SecondErrorStatus", false, 404}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Connectivity, ASiteThatNeverAnswersIsCutAtTheShortTimeout) {
    Server silent(200, Server::Mode::Silent);
    // One silent server can stand for both sites, because a failed first probe already ends the
    // check.
    net().SetProbeAddresses(silent.url(), silent.url());
    EXPECT_FALSE(net().CheckConnection());
    const float cut = net().LastCorvelSitePingTime();
    // The lower bound shows that the check really waited for its timeout; the upper one leaves
    // slack for a busy machine.
    EXPECT_GE(cut, 3.9f);
    EXPECT_LT(cut, 5.5f);
    EXPECT_EQ(notifications, 1);
}

// The task form: reachable on any answer, unreachable without a connection.
struct AsyncCase {
    const char* name;
    int status;  // 0: nothing listens; -1: never answers
    bool reachable;
};

class ConnectivityAsync : public Connectivity, public ::testing::WithParamInterface<AsyncCase> {};

TEST_P(ConnectivityAsync, ReportsThroughTheCallbackWithoutBlockingFrames) {
    const AsyncCase& c = GetParam();
    std::optional<Server> server;
    std::string url = Server::RefusingUrl();
    if (c.status != 0) {
        // A status of -1 becomes a silent server, whose 200 is never sent. Other values, 503
        // included, are answered as given.
        server.emplace(c.status < 0 ? 200 : c.status, c.status < 0 ? Server::Mode::Silent : Server::Mode::Answer);
        url = server->url();
    }
    net().SetProbeAddresses(url, url);
    test::TestWorld& w = world;
    auto& holder = w->CreateObject("Checker").Attach<TaskHolder>();
    // Empty until the callback runs, which keeps "no answer yet" apart from an answer of false.
    std::optional<bool> answer;
    holder.StartTask(net().CheckInternetConnectionAsync([&](bool reachable) { answer = reachable; }, 1));
    const int frames = StepUntil(w, [&] { return answer.has_value(); });
    // Fatal, since StepUntil may have given up and the next line reads the value.
    ASSERT_TRUE(answer.has_value());
    // Here a 503 counts as reachable, while the blocking form treats 500 and 404 as failures: any
    // answer proves a connection.
    EXPECT_EQ(*answer, c.reachable);
    EXPECT_EQ(notifications, 0);  // only the blocking form notifies
    if (c.status < 0) {
        EXPECT_GT(frames, 1) << "frames went on while the request waited";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectivityAsync,
                         ::testing::Values(AsyncCase{"Success", 200, true}, AsyncCase{"ErrorStatus", 503, true},
                                           AsyncCase{"Refused", 0, false}, AsyncCase{"NeverAnswers", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Connectivity, TheStartUpCheckRunsOffTheMainLoopAndNotifiesOnIt) {
    Server first(200), second(200);
    test::TestWorld& w = world;
    auto& check = w->CreateObject("Managers").Attach<ConnectivityCheck>();
    // Set before the first frame is stepped, so the check uses the local servers.
    check.probeAddresses = {first.url(), second.url()};
    // The counter is a plain int read between frames, which relies on the event being raised on
    // the main loop and not on the probing thread.
    StepUntil(w, [&] { return notifications > 0; });
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(second.requests(), 1);
    EXPECT_GT(net().LastGoogleSitePingTime(), 0);
}

TEST_F(Connectivity, OnlyWebAddressesAreSent) {
    EXPECT_FALSE(engine::WebProbe::IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(engine::WebProbe::IsWebAddress("ftp://127.0.0.1/"));
    // The request itself turns the address down and reports it like a failed connection, so
    // callers need no separate case, and the whole check below simply answers false.
    const auto r = engine::WebProbe::Request("file:///etc/passwd", engine::WebProbe::Method::Get, 1000);
    EXPECT_EQ(r.outcome, engine::WebOutcome::ConnectionFailed);
    net().SetProbeAddresses("file:///etc/passwd", "file:///etc/passwd");
    EXPECT_FALSE(net().CheckConnection());
}

}  // namespace
