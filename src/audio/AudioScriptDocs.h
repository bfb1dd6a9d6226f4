#pragma once

namespace Nimbic {

// The descriptions of the audio script interface, for the API reference.
void RegisterAudioScriptDocs();

}  // namespace Nimbic
