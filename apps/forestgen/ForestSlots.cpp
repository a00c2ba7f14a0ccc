#include "apps/forestgen/ForestSlots.h"

#include <string>

namespace forestgen::slots {

Json WaterComponents() { return Json::array({{{"type", "WaterScript"}}}); }

Json RegionComponents(const Landmark& landmark) {
    return Json::array({{{"type", "ExploreRegion"}, {"achieveId", landmark.achieveId}}});
}

Json GoldCornExtras() { return Json::array(); }

Json IceCornExtras() { return Json::array(); }

Json SnowfallComponents(long long cameraId, long long particleId) {
    return Json::array({{{"type", "SnowFlakesScript"}},
                        {{"type", "SnowflakesScript"},
                         {"target", cameraId},
                         {"snowflakesParticle", particleId},
                         {"offsetForward", 10},
                         {"offsetY", 5}}});
}

Json CreatureObject(Creature creature, long long waypointParentId) {
    return {{"template", std::string("AI") + CreatureName(creature)},
            {"overrides", {{"AIScript", {{"wayPointsParentObj", waypointParentId}}}}}};
}

Json WaypointComponents() { return Json::array({{{"type", "WayPoint"}, {"stopHere", true}}}); }

Json MateCandidateObject() { return {{"template", "WifeCandidate"}}; }

Json HomeFamilyObjects(const HomePlan&, Season season) {
    // The family figure beside the hollow (the mate and child figures are inside, in the template).
    return Json::array({{{"template", season == Season::Winter ? "WinterFamily" : "FamilyFigure"},
                         {"position", Json::array({1.5, 0, 1.5})}}});
}

Json ChildObjects(Season season) {
    // The child that follows the squirrel outdoors; in winter it stays at home (its figure is
    // part of every hollow).
    if (season == Season::Winter) return Json::array();
    return Json::array({{{"template", "Squirrel_Child"}}});
}

Json QuestObjects(Season) { return Json::array(); }

}  // namespace forestgen::slots
