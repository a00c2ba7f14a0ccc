/*
 * Hands the marker's color to a field visitor.
 */
#include "game/devtools/DG_Sphere.h"

#include "engine/scene/FieldVisitor.h"

void DG_Sphere::Visit(engine::FieldVisitor& v) { v.Field("color", color); }
