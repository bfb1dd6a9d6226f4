/*
 * Holds the reference text for the engine's core script interface as three constant tables and
 * hands them to the API reference through RegisterScriptingScriptDocs. Each entry is a name, a
 * description and, for some, a Lua snippet that uses the documented names. The tables are split by
 * where the names come from. kBound covers natively bound classes, global objects and methods;
 * kScript covers global functions and the GameObject class; kCallbacks covers the functions and
 * settings the engine looks up in script. The texts restate behaviour implemented elsewhere, so a
 * change in that behaviour needs a matching change here.
 */
#include "scripting/ScriptingScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {

// Entries for natively bound names take three forms: a class name alone, a global object with its
// class in parentheses, or a method written Class:Method(param) with untyped parameter names. When
// a method takes or returns something, the description continues after a newline with one "name:
// meaning" or "returns: ..." line each, as in SetSpeedScale and Object:Get. The Engine and
// ScriptEngine entries call those objects engine-owned, and kScript's delete entry relies on that
// when it says deleting such a reference is an error, so the two tables must stay consistent.
const ApiDoc kBound[] = {
    {"MainEngine",
     "The engine itself: frame timing, the speed of game time and the end of the run. Its one object is the global "
     "`Engine`; the engine owns it and it lives as long as the process runs scripts."},
    {"Engine", "The running engine (class MainEngine)."},
    {"MainEngine:GetFPS()", "Frames per second, measured from the last frame's true length (not averaged)."},
    {"MainEngine:GetFrameTime()",
     "Length of the last frame in seconds of game time: its true length times the speed scale. Move things by "
     "speed * Engine:GetFrameTime() so they keep their pace at any frame rate.",
     "local step = Engine:GetFrameTime()\nposition.x = position.x + speed * step"},
    {"MainEngine:GetTrueFrameTime()", "Length of the last frame in real seconds, before the speed scale."},
    {"MainEngine:GetTotalTime()", "Seconds of game time since the first frame (the sum of every frame time)."},
    {"MainEngine:SetSpeedScale(scale)",
     "Sets how fast game time runs against real time: 1 is normal, 0.5 half speed, 0 stops frame times (and so "
     "physics and animation).\nscale: factor on every frame time from now on, 0 or more."},
    {"MainEngine:Exit()", "Ends the run: the current frame completes, then the engine shuts down."},
    {"MainEngine:Quit()", "Ends the run, the same as Exit."},
    {"MainEngine:Break()", "Stops in the debugger when one is attached to the process; otherwise does nothing."},
    {"MainEngine:GetSaveFolder()",
     "The folder the game writes in (screenshots, relative files, saves), an absolute path ending in '/': the "
     "game's bin/ when run from its folder, ~/.local/share/NAME/bin/ when installed from a package; empty when the "
     "working folder cannot be read.",
     "local file = io.open(Engine:GetSaveFolder() .. \"progress.txt\", \"w\")"},
    {"MainEngine:Sleep(milliseconds)",
     "Blocks the main thread (everything: drawing, input, scripts) for a while.\nmilliseconds: 0 to 10000; "
     "a value outside raises an argument error."},
    {"Component",
     "Base class of every component a game attaches to an Object (DisplayInfo, DynamicObject, Sound3D, Navigation, "
     "...). It has no constructor or methods of its own. A component made with a constructor belongs to the script: "
     "delete it (GameObject:Destroy does) after taking it out of its object; deleting an Object leaves its "
     "components alone."},
    {"Object",
     "A game object: one slot per component type, named after the managers (\"Graphics\", \"Physics\", \"AI\", "
     "\"Audio\", ...). Components find their siblings through it (a display component draws where the object's "
     "\"Physics\" component is). Made and owned by scripts; it dies with delete(object) or the collector, and never "
     "deletes its components. GameObject wraps one with deferred deletion.",
     "local object = Object()\nlocal body = DynamicObject(object, Vector3(0, 5, 0), Vector3(1, 1, 1))\n"
     "object:AddComponent(body, \"Physics\")"},
    {"Object()", "A new object with every slot empty."},
    {"Object:Get(type_name)",
     "The component in a slot.\ntype_name: a manager's name, such as \"Graphics\" or \"Physics\".\nreturns: the "
     "component, or an empty component when the slot is empty or the name unknown."},
    {"Object:Has(type_name)", "True when the slot of that manager's name holds a component; false for an unknown name."},
    {"Object:AddComponent(component, type_name)",
     "Puts a component in the slot of a manager's name, replacing what was there without notice; an unknown name "
     "changes nothing.\ncomponent: a component made with this object as its parent_object.\ntype_name: \"Graphics\" "
     "for display components, \"Physics\" for bodies, \"AI\" for navigation, \"Audio\" for Sound3D."},
    {"ScriptingEngineClass",
     "The script engine that runs every script. Its one object is the global `ScriptEngine`, owned by the engine."},
    {"ScriptEngine", "The script engine (class ScriptingEngineClass)."},
    {"ScriptingEngineClass:Print(text)", "Writes text to the engine log, as print does (a text starting with \"Lua:\" is logged once)."},
    {"ScriptingEngineClass:StopCallAllInGlobal()",
     "Ends the pass over the update functions table that is running, after the calling function; the next frame's "
     "pass starts normally."},
};

// Entries for script-facing globals are written in typed notation: Name(param: type): result, a
// trailing ? for an optional parameter, fun() for a function type, and Class.field: type for
// fields. Several texts restate Serializer's code. The 8192-byte cap is kSerializedSizeLimit. The
// "" result is what Serialize pushes when its argument cannot be encoded. "The table ends before
// it" matches EncodeTable breaking out of its loop at the first unencodable key or value. Changing
// Serializer therefore means changing these lines too.
const ApiDoc kScript[] = {
    {"Serialize(value: any): string",
     "Encodes a value (nil, boolean, number, string or a table of these, nested) into bytes for the network; at most "
     "8192 bytes. A function or userdata inside a table is reported and the table ends before it; a value that "
     "cannot be encoded at all gives \"\".",
     "local bytes = Serialize({ x = 1, name = \"crate\" })\nnode:SendToAll(bytes, #bytes, 0)"},
    {"Deserialize(bytes: string): any",
     "Decodes the first value Serialize encoded in bytes; an unreadable string gives what was read before the fault "
     "(nil for nothing).\nbytes: a string from Serialize, usually from NetworkNode:ReadData."},
    {"delete(object: any)",
     "Destroys a native object the script made (Object(), a component, a Camera, ...) now; later use of it is a "
     "script error naming it. A script table gets its OnDelete(self) called instead. A second delete of one object "
     "is an error that says where the first happened (unless ALLOW_MULTI_DELETE is true); deleting a reference to "
     "an engine-owned object (Engine, Graphics:GetCamera()) is an error too."},
    {"DeleteIfOwned(object: any): boolean",
     "Deletes a native object only when the script owns it; a reference to an engine-owned object is left alone.\n"
     "returns: true when it was deleted."},
    {"Class(base?: table): table",
     "Makes a script class: calling the class makes an instance and runs its Init with the call's arguments. With a "
     "base, the class inherits its functions; call base.Init(self, ...) from a derived Init.",
     "Crate = Class(GameObject)\nfunction Crate:Init(position)\n  GameObject.Init(self, \"crate\")\nend"},
    {"IsInstanceOf(object: any, class: table): boolean", "True when object is an instance of class or of a class derived from it."},
    {"MakeDestructable(instance: table): userdata",
     "A proxy for a script table that is torn down when the collector takes it or delete is called on it: the "
     "table's OnDelete runs once, and every later use of the proxy is a deleted-object error."},
    {"AddUpdateFunction(key: any, update: fun())",
     "Calls update every frame, after the game objects' updates, until removed; a second call with the same key "
     "replaces the function. Errors inside are reported and the other functions still run.",
     "AddUpdateFunction(\"Spin\", function()\n  angle = angle + Engine:GetFrameTime()\nend)"},
    {"RemoveUpdateFunction(key: any)", "Stops the update function added under key; an unknown key does nothing."},
    {"FrameCount: integer", "Frames the default GlobalLogicUpdate has counted since start-up."},
    {"GameObject",
     "A script object holding an engine Object (`object`) and its components (`components`, by type name). Its "
     "Update runs every frame; Delete defers the destruction to the end of the frame, so no update of the same frame "
     "meets a destroyed object. Derive game classes from it with Class(GameObject).",
     "local crate = GameObject(\"crate\")\ncrate:AddComponent(DynamicObject(crate.object, Vector3(0, 5, 0), "
     "Vector3(1, 1, 1)), \"Physics\")\nfunction crate:Update() end"},
    {"GameObject(name?: string)", "A new game object with an empty Object, updated every frame from now on.\nname: a label, \"GameObject\" when left out."},
    {"GameObject.name: string", "The label given to the constructor."},
    {"GameObject.object: Object", "The engine Object its components are attached to; nil once destroyed."},
    {"GameObject.components: table", "Its components by type name, as AddComponent stored them."},
    {"GameObject:Update()", "Called every frame while the object lives; replace it in a derived class or an instance."},
    {"GameObject:AddComponent(component: Component, typeName: string)",
     "Attaches a component under a manager's name (\"Graphics\", \"Physics\", \"AI\", \"Audio\"); the game object "
     "deletes it with itself."},
    {"GameObject:Get(typeName: string): Component", "The component in the slot of that manager's name (an empty component when there is none)."},
    {"GameObject:Has(typeName: string): boolean", "True when a component is attached under that manager's name."},
    {"GameObject:IsDeleted(): boolean", "True once the object has been destroyed at the end of a frame."},
    {"GameObject:Delete()",
     "Stops the updates now and destroys the components and the Object at the end of the frame; a second call does "
     "nothing."},
    {"GameObject:Destroy()", "Deletes the components the script owns and the Object at once; Delete calls it at the end of the frame."},
};

// Entries for names the engine itself calls or reads from script: two per-frame functions and
// several settings written NAME: type. ALLOW_FFI is the same name StandardLibraries reads raw from
// the globals as kFfiSetting, so renaming the setting means changing both places. The note that
// PUC Lua builds have no FFI matches the message ApplyFfiSettingBody reports when the setting is
// true without LuaJIT.
const ApiDoc kCallbacks[] = {
    {"GlobalLogicUpdate()",
     "Called once a frame before the game objects' updates. The essentials define one that counts FrameCount; a "
     "game may replace it."},
    {"CleanUpDeletedObjects()",
     "Called once a frame after every update; the essentials define it to destroy the game objects deleted during "
     "the frame."},
    {"ALLOW_MULTI_DELETE: boolean", "Set true (in EngineSetup.lua) to make a second delete of one object do nothing instead of raising an error."},
    {"STRICT_GLOBALS: boolean", "Set true (in EngineSetup.lua) to make reading an undefined global from a function a script error instead of nil."},
    {"ALLOW_FFI: boolean",
     "Set true in EngineSetup.lua to let scripts require LuaJIT's FFI (\"ffi\" and \"string.buffer\"), giving up the "
     "promise that a script mistake is an error and never a crash. Read once after EngineSetup.lua; PUC Lua builds "
     "have no FFI."},
    {"MAX_TEXTURE_SIZE: number",
     "The largest width or height of a texture in pixels, 1 to 16384 (8192 when unset); larger pictures are refused "
     "with one line instead of being decoded. Read when graphics starts: set it in EngineSetup.lua."},
};

}  // namespace

// Passes each table under its own ApiDocKind. The arrays have static storage duration, so they
// outlive this call whatever RegisterApiDocs keeps of them.
void RegisterScriptingScriptDocs() {
  RegisterApiDocs(ApiDocKind::Binding, kBound);
  RegisterApiDocs(ApiDocKind::Script, kScript);
  RegisterApiDocs(ApiDocKind::Callback, kCallbacks);
}

}  // namespace Nimbic
