#pragma once
// Where an AI component's object stands: its "Physics" component's "GetPosition". An object
// without one (or a component without an object) stands at the origin.
#include "math/MathTypes.h"

namespace Nimbic {

class Component;

Vector3 ParentPosition(const Component& component);

}  // namespace Nimbic
