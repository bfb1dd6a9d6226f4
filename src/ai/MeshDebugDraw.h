#pragma once
// Draws the navigation mesh through the "Graphics" debug-drawing named functions: quad edges,
// node numbers at the centres and a line along every link.
#include "math/MathTypes.h"

namespace Nimbic {

class Manager;
class NavigationMesh;

void DrawNavigationMesh(Manager& graphics, const NavigationMesh& mesh);
void DrawDebugSphere(Manager& graphics, const Vector3& centre, float radius, unsigned colour);

}  // namespace Nimbic
