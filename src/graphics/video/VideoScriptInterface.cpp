/*
 * Exposes Video to scripts: a constructor taking a file name, which joins the running graphics
 * manager, and Play, Stop and IsPlaying.
 */
#include "graphics/video/VideoScriptInterface.h"

#include "graphics/video/Video.h"
#include "scripting/Scripting.h"

namespace Nimbic {

void BindVideoScriptInterface(Scripting& s) {
  s.BindClass<Video>("Video");
  s.BindConstructor<Video, const char*>("const char* filename");
  s.BindMethod<Video>("Play", &Video::Play);
  s.BindMethod<Video>("Stop", &Video::Stop);
  s.BindMethod<Video>("IsPlaying", &Video::IsPlaying);
}

}  // namespace Nimbic
