/*
 * Hands the two configured probe addresses to the world's InternetUtils on the first frame and, if
 * asked, starts its background check. Addresses that fail validation leave InternetUtils with the
 * ones it had, and no check is started.
 */
#include "game/services/ConnectivityCheck.h"

#include "engine/core/Debug.h"
#include "engine/scene/FieldVisitor.h"
#include "game/services/InternetUtils.h"

void ConnectivityCheck::Visit(engine::FieldVisitor& v) {
    v.Field("probeAddresses", probeAddresses);
    v.Field("checkAfterStartUp", checkAfterStartUp);
}

void ConnectivityCheck::OnFirstFrame() {
    if (probeAddresses.size() != 2 || !engine::WebProbe::IsWebAddress(probeAddresses[0]) ||
        !engine::WebProbe::IsWebAddress(probeAddresses[1])) {
        engine::Debug::Warn("ConnectivityCheck: probeAddresses must be two http or https addresses");
        return;
    }
    // Must precede the check, which reads the addresses when its task runs.
    Tolvar::InternetUtils::Of(world()).SetProbeAddresses(probeAddresses[0], probeAddresses[1]);
    if (checkAfterStartUp) StartTask(Tolvar::InternetUtils::Of(world()).CheckConnectionInBackground());
}
