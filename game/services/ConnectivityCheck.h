#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// Runs the two-site connectivity check once after start-up, off the main loop, so the
// version label shows real probe times. The probe addresses are this component's settings.
class ConnectivityCheck : public engine::Component {
public:
    std::vector<std::string> probeAddresses{"http://example.com/", "http://example.org/"};
    bool checkAfterStartUp = true;

    void Visit(engine::FieldVisitor& v) override;
    void OnFirstFrame() override;
};
