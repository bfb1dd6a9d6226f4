#pragma once

namespace Nimbic {

class Scripting;

// The display component classes scripts construct on their objects.
void BindDisplayComponentClasses(Scripting& scripting);

}  // namespace Nimbic
