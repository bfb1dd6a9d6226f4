/*
 * Builds a constant table of API reference entries for the audio script interface and hands it to
 * the shared reference registry as binding documentation. Each entry pairs a lookup key with
 * prose. The key is either a bare type or global name, or a "Type:Method(args)" signature. The two
 * class entries, AudioManager and Sound3D, also carry a Lua usage example as a third string.
 * Nothing here plays sound; the table is read only by whatever consumes the registered docs.
 */
#include "audio/AudioScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {


// The entries are grouped class by class. The class entry comes first and its members follow in
// the order scripts are likely to use them. The "Audio" entry only points the global name at its
// class, so the methods are documented once under AudioManager. Because a failed play is described
// as answering 0, the same number as the first channel, the play entries state both facts
// together. Sound3D::Remember in this program returns 0 on a failed start in the same way.
const ApiDoc kBound[] = {
    {"AudioManager",
     "Music and sound effects. Sounds are assets loaded with AssetManager:Load(\"Sound\", file, name) from "
     "../assets/sounds/ and music with \"Music\" from ../assets/music/ (WAV, OGG, FLAC, MP3); a call names the "
     "asset and gets a channel number back. Positions are world units (left-handed, y up); the listener is the "
     "camera's position. Volumes run from 0 (silent) to 1 (full). Its one object is the global `Audio`, owned by "
     "the engine; without a sound device it logs once and stays silent.",
     "AssetManager:Load(\"Sound\", \"click.wav\", \"click\", true)\nlocal channel = Audio:PlaySoundVolume(\"click\", 0.5)"},
    {"Audio", "The audio manager (class AudioManager)."},
    {"AudioManager:PlaySound(name)", "Plays a loaded sound once.\nname: the asset name it was loaded under.\n" "returns: the channel number (from 0); a sound that cannot play is logged and gives 0 too."},
    {"AudioManager:PlaySoundLoop(name)", "Plays a loaded sound over and over until stopped.\nreturns: the channel number (from 0; 0 also after a logged failure)."},
    {"AudioManager:PlaySoundVolume(name, volume)", "Plays a loaded sound once at a volume, 0 to 1.\nreturns: the channel number (from 0; 0 also after a logged failure)."},
    {"AudioManager:PlaySoundVolumeLoop(name, volume)", "Plays a loaded sound in a loop at a volume, 0 to 1.\nreturns: the channel number (from 0; 0 also after a logged failure)."},
    {"AudioManager:StreamMusic(name)", "Plays a loaded music asset on the music channel, replacing the music playing."},
    {"AudioManager:PlaySoundPosition(name, x, y, z)", "Plays a loaded sound once at a world position (3D, fading with distance from the listener)."},
    {"AudioManager:PlaySoundPositionLoop(name, x, y, z)", "Plays a loaded sound in a loop at a world position."},
    {"AudioManager:Stop(channel)", "Stops a channel; one whose sound has ended already is ignored."},
    {"AudioManager:StopLoop(channel)", "Lets a looping channel finish its current pass and end."},
    {"AudioManager:StopAll()", "Stops the music and every sound."},
    {"AudioManager:Pause(channel)", "Pauses a channel; a channel that has ended logs \"Could not pause a channel.\""},
    {"AudioManager:Unpause(channel)", "Resumes a paused channel."},
    {"AudioManager:PauseAll()", "Pauses the music and every sound."},
    {"AudioManager:UnpauseAll()", "Resumes the music and every sound."},
    {"AudioManager:Volume(channel, volume)", "Sets a channel's volume, 0 to 1."},
    {"AudioManager:MasterVolume(volume)", "Sets the volume of all music and sounds, 0 to 1."},
    {"AudioManager:GetMasterVolume()", "The volume of all sounds, 0 to 1 (0 when it cannot be read)."},
    {"Sound3D",
     "Sounds that follow an object: every frame its playing channels move to the position and velocity of the "
     "object's \"Physics\" component. Add it under \"Audio\". Made and owned by scripts; deleting it leaves its "
     "sounds playing where they were.",
     "local voice = Sound3D(car.object)\ncar:AddComponent(voice, \"Audio\")\nvoice:PlaySound3DLoop(\"engine\")"},
    {"Sound3D(parent_object)", "A sound emitter for an object (give the object a physics component for its position)."},
    {"Sound3D:PlaySound3D(name)", "Plays a loaded sound once at the object.\n" "returns: the channel number (from 0; 0 also after a logged failure)."},
    {"Sound3D:PlaySound3DLoop(name)", "Plays a loaded sound in a loop at the object.\nreturns: the channel number (from 0; 0 also after a logged failure)."},
    {"Sound3D:PlaySoundVolume(name, volume)", "Plays a loaded sound once at the object at a volume, 0 to 1.\nreturns: the channel number (from 0; 0 also after a logged failure)."},
    {"Sound3D:PlaySoundVolumeLoop(name, volume)", "Plays a loaded sound in a loop at the object at a volume.\nreturns: the channel number (from 0; 0 also after a logged failure)."},
    {"Sound3D:Stop3D(channel)", "Stops one of its channels."},
    {"Sound3D:StopAll3D()", "Stops every channel it started."},
    {"Sound3D:StopLoop3D(channel)", "Lets a looping channel end after its current pass."},
    {"Sound3D:StopLoopAll3D()", "Lets every looping channel it started end after its current pass."},
    {"Sound3D:Pause3D(channel)", "Pauses one of its channels."},
    {"Sound3D:PauseAll3D()", "Pauses every channel it started."},
    {"Sound3D:Unpause3D(channel)", "Resumes one of its channels."},
    {"Sound3D:UnpauseAll3D()", "Resumes every channel it started."},
    {"Sound3D:SetVolume3D(channel, volume)", "Sets a channel's volume, 0 to 1."},
    {"Sound3D:SetVolumeAll3D(volume)", "Sets the volume of every channel it started, 0 to 1."},
    {"Sound3D:GetVolume3D(channel)", "A channel's volume, 0 to 1."},
};

}  // namespace

// The whole table is passed at once under the Binding kind. The array and its string literals have
// static storage duration, so the registry may keep pointers into them for the life of the
// program.
void RegisterAudioScriptDocs() { RegisterApiDocs(ApiDocKind::Binding, kBound); }

}  // namespace Nimbic
