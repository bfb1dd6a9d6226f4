#pragma once
// The script class Video.
namespace Nimbic {

class Scripting;

void BindVideoScriptInterface(Scripting& scripting);

}  // namespace Nimbic
