#include "apps/forestgen/ForestSlots.h"

#include <string>

namespace forestgen::slots {

Json WaterComponents() { return Json::array(); }

Json RegionComponents(const Landmark&) { return Json::array(); }

Json GoldCornExtras() { return Json::array(); }

Json IceCornExtras() { return Json::array(); }

Json SnowfallComponents(long long, long long) { return Json::array(); }

Json CreatureObject(Creature creature, long long waypointParentId) {
    return {{"template", std::string("AI") + CreatureName(creature)},
            {"overrides", {{"AIScript", {{"wayPointsParentObj", waypointParentId}}}}}};
}

Json WaypointComponents() { return Json::array({{{"type", "WayPoint"}, {"stopHere", true}}}); }

Json MateCandidateObject() { return nullptr; }

Json HomeFamilyObjects(const HomePlan&, Season) { return Json::array(); }

Json ChildObjects(Season) { return Json::array(); }

Json QuestObjects(Season) { return Json::array(); }

}  // namespace forestgen::slots
