/*
 * Holds the reference text for the script-facing asset manager and passes it, as one table, to the
 * API reference when RegisterAssetScriptDocs is called. Each entry pairs a class name or a call
 * signature with its description. The first entry also carries a short script example as a third
 * string. The table sits in an unnamed namespace, so this registration is the only way other code
 * reaches it.
 */
#include "assets/AssetScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {

// This text is what readers of the reference see for each name, and nothing here reads it back
// from the manager. A change to Load's return rules, to the per-type folders or to the clean-up
// behaviour must therefore be copied into these strings by hand. Entries given only two strings
// have no example.
const ApiDoc kBound[] = {
    {"AssetManagerManager",
     "Reads asset files for the managers: each type has a folder under ../assets/ (\"Model\" models/, "
     "\"Texture2D\" textures/, \"Shader\" shaders/, \"Sound\" sounds/, \"Music\" music/, ...). A loaded file stays "
     "in memory under (type, name) for the rest of the run. Its one object is the global `AssetManager`, owned by "
     "the engine.",
     "AssetManager:Load(\"Model\", \"box.model\", \"crate\", true)\n"
     "if not AssetManager:IsLoaded(\"Model\", \"crate\") then print(\"no crate model\") end"},
    {"AssetManager", "The asset manager (class AssetManagerManager)."},
    {"AssetManagerManager:Load(type, file_name, name, blocking)",
     "Loads a file and hands it to the type's manager (a model becomes drawable, a sound playable).\ntype: "
     "\"Model\", \"Texture2D\", \"Texture1D\", \"Texture3D\", \"TextureCube\", \"Shader\", \"Heightmap\", "
     "\"Sound\", \"Music\" or \"Physics\".\nfile_name: inside the type's folder.\nname: what other calls name the "
     "asset by.\nblocking: true reads it now; false on a loader thread, finished in a later frame.\nreturns: true when "
     "the call completed (already loaded, loaded now, or failed now: the reason is logged), false when the load was "
     "deferred. A failed load returns true as well; use IsLoaded to tell."},
    {"AssetManagerManager:IsLoaded(type, name)",
     "True when an asset of that type is loaded under that name; false before a deferred load finishes and after a "
     "failed one."},
    {"AssetManagerManager:Unload(type, name)", "Does nothing: loaded files stay in memory until the engine ends."},
    {"AssetManagerManager:IsDoneLoading()", "True once two frames in a row found no load running and no Load was called since."},
    {"AssetManagerManager:IsLoadCallBlocking()", "True from a blocking Load until the next frame."},
    {"AssetManagerManager:ClearUnusedAssets()",
     "Deletes every file under ../assets/ that no load used this run (scripts and videos are kept), logging each; "
     "a tool for trimming a game's data, not for play."},
    {"AssetManagerManager:ClearUnusedAssetsIgnoreTypes(extensions)",
     "As ClearUnusedAssets, keeping files whose extensions are listed.\nextensions: separated by ';', such as "
     "\"lua;avi\"."},
    {"AssetManagerManager:AddFilename(path)", "Marks a file read outside the asset manager as used, so ClearUnusedAssets keeps it."},
};

}  // namespace

// Registers every entry of the table under the Binding kind.
void RegisterAssetScriptDocs() { RegisterApiDocs(ApiDocKind::Binding, kBound); }

}  // namespace Nimbic
