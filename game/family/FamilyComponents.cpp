/*
 * Ties the family's component classes to the string names they are registered under in the
 * engine's registry.
 */
#include "game/family/FamilyComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/family/FamilyHideScript.h"
#include "game/family/HouseWife.h"
#include "game/family/HouseWinterFamily.h"
#include "game/family/OutsideWife.h"

// The shared base FamilyFigure gets no entry of its own; only figures derived from it do.
void RegisterFamilyComponents(engine::ComponentRegistry& r) {
    r.Register<ChildScript>("ChildScript");
    r.Register<ChildNeedsScript>("ChildNeedsScript");
    r.Register<HouseWife>("HouseWife");
    r.Register<OutsideWife>("OutsideWife");
    r.Register<FamilyHideScript>("FamilyHideScript");
    r.Register<HouseWinterFamily>("HouseWinterFamily");
}
