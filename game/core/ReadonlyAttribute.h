#pragma once

// Marks a field that the scene inspector shows read-only. It has no effect at run time; a
// component's Visit() may pass it along for tools that display fields.
struct ReadonlyInspectorAttribute {};
