/*
 * Turns SIGINT and SIGTERM into a flag that can be polled while an instance lives.
 */
#include "engine/app/StopSignals.h"

namespace engine {
namespace {

// A type a signal handler may write; volatile makes each poll read it afresh.
volatile std::sig_atomic_t gStopRequested = 0;
int gDepth = 0;

extern "C" void OnStopSignal(int) { gStopRequested = 1; }

}  // namespace

StopSignals::StopSignals() {
    // Only the outermost instance clears the flag, so a nested one keeps a pending request.
    if (gDepth++ == 0) gStopRequested = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the next one takes the default action: the process ends
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    if (--gDepth == 0) gStopRequested = 0;
}

bool StopSignals::requested() { return gStopRequested != 0; }

}  // namespace engine
