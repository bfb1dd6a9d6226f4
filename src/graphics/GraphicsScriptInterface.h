#pragma once
// The script face of the graphics subsystem: the math values (MathScriptInterface.h),
// Camera, Constant, and the manager as the global "Graphics" of class GraphicsManager.
namespace Nimbic {

class Graphics;
class Scripting;

void BindGraphicsScriptInterface(Scripting& scripting, Graphics& graphics);

}  // namespace Nimbic
