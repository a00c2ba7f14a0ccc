#pragma once

// The components that later work adds to the generated objects. Each function returns the
// component list (content form) an object of that kind gets; objects that need a component
// which does not exist yet are still placed, as plain named objects, so that adding the
// component here is all it takes to bring them to life.

#include <nlohmann/json.hpp>

#include "apps/forestgen/ForestLayout.h"

namespace forestgen::slots {

using Json = nlohmann::json;

// A water trigger volume (lake, stream): add {"type": "WaterScript"} once it exists.
Json WaterComponents();
// An explorable region's trigger volume: add {"type": "ExploreRegion", "achieveId": ...}.
Json RegionComponents(const Landmark& landmark);
// A golden acorn: its glow (the component named "Halo") joins GoldCorn here.
Json GoldCornExtras();
// An ice acorn: its glow, as for the golden acorn.
Json IceCornExtras();
// The winter snowfall object: add {"type": "SnowflakesScript", "target": cameraId,
// "snowflakesParticle": particleId} once it exists.
Json SnowfallComponents(long long cameraId, long long particleId);
// A creature spawn place: the creature (a template copy with AIScript, its kind's tuning and
// layer 9, tag "AI") goes here, with `waypointParentId` as its waypoint parent.
Json CreatureObject(Creature creature, long long waypointParentId);
// A waypoint of a creature's patrol: add {"type": "WayPoint"} once it exists.
Json WaypointComponents();
// A mate candidate place under "wifes": the candidate figure with its layer-13 trigger.
Json MateCandidateObject();
// A home's family: the mate and child figures inside it ("Squirrel_Child" with its
// nestPosObj and backPosObj, the child's trigger volume), the winter family figure
// (HouseWinterFamily) and their billboard, added as children of the home's object.
Json HomeFamilyObjects(const HomePlan& home, Season season);
// The child's objects at the scene's top level: in summer the figure "Squirrel_Child" with
// its mouth slot "ChildSlotToPick", in winter "House_Family_Child"; in both the child's HUD
// billboards "ChildProgressBillboard" (with "ChildProgressImage", "ChildProgressImageAnim")
// and "ChildIconBillboard".
Json ChildObjects(Season season);
// Objects the later interface and quest work look up in the game scenes (quest templates,
// helper objects in list order), appended to each season scene's object list.
Json QuestObjects(Season season);

}  // namespace forestgen::slots
