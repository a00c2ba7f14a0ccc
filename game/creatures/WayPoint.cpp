/*
 * Hands the patrol point's one flag to a field visitor.
 */
#include "game/creatures/WayPoint.h"

#include "engine/scene/FieldVisitor.h"

void WayPoint::Visit(engine::FieldVisitor& v) { v.Field("stopHere", stopHere); }
