#pragma once

namespace Nimbic {

class Scripting;

// The animation node classes scripts see. Nodes are made by animated display components.
void BindAnimationNodeClasses(Scripting& scripting);

}  // namespace Nimbic
