/*
 * Holds the reference text for the AI's script API and registers it with the engine's API
 * documentation. One table covers the bound classes and the AIManager global; the other covers
 * names the AI script itself defines. Entries are keyed by the name as a script writes it:
 * "Class", "Class(args)" for a constructor, and "Class:Method(args)". A third string, where
 * present, is example script code. Shared strings keep the Target and Obstacle texts for the same
 * setters identical.
 */
#include "ai/AIScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {

// These four texts serve both the Target and the Obstacle entries, so editing one changes both.
constexpr const char* kGetID = "The component's id, as Navigation:GetTargetID names targets.";
constexpr const char* kSetPriority = "Base score of the target: walkers head for the highest score (default 1; negative is never chosen).";
constexpr const char* kSetMaximumDistance = "Distance, world units, at which the distance lowers the score to 0 (default 40).";
constexpr const char* kConsiderDistance = "Whether nearer walkers score the target higher (default true).";

// Method names follow the spelling bound in AIManager.cpp, including Target's lower-case setters.
// Obstacle lists only the methods bound for it, so calculate_distance appears under Target alone.
const ApiDoc kBound[] = {
    {"AIManager",
     "The navigation mesh (loaded from ../assets/ai/navmesh.txt at start-up, flat at AI_MESH_HEIGHT) and the "
     "walkers, targets and obstacles on it; one Navigation component is re-planned per frame. Its one object is the "
     "global `AI`, owned by the engine."},
    {"AI", "The AI manager (class AIManager)."},
    {"AIManager:FindNext(from, to, width)",
     "The next point to walk to on the way from one point to another across the mesh.\nwidth: distance kept from "
     "the edges of the gaps passed through, world units.\nreturns: the waypoint; the goal itself when both lie in "
     "one cell."},
    {"AIManager:FoundGood(result)", "Whether the last FindNext found a way; writes its last point into result."},
    {"AIManager:add_obstacle(a, b, c, d)", "Cuts a four-cornered area (corners in order around it, world units) out of the mesh."},
    {"Navigation",
     "A walker: plans a path over the navigation mesh to the best Target and gives the next point to steer to. "
     "Made and owned by scripts; add it under \"AI\" and move the object toward Navigate's point.",
     "local walker = Navigation(npc.object)\nwalker:SetWidth(0.5)\nnpc:AddComponent(walker, \"AI\")\n"
     "local goal = walker:Navigate()   -- each frame: steer the body toward goal"},
    {"Navigation(parent_object)", "A walker for an object (give the object a physics component for its position)."},
    {"Navigation:Navigate()",
     "The point to steer to now: about one unit ahead toward the next waypoint, with a little wander; the waypoint "
     "itself when off the mesh."},
    {"Navigation:SetWidth(width)", "Distance kept from the edges of the gaps it passes, world units (about its radius)."},
    {"Navigation:GetTargetID()", "Id of the target it is heading for (1 when there is none)."},
    {"Navigation:GetID()", "The component's id."},
    {"Target",
     "Marks an object as somewhere walkers go, with a priority that may fall off with distance. Made and owned by "
     "scripts; add it under \"AI\"."},
    {"Target(parent_object)", "A target at the object's position (give the object a physics component)."},
    {"Target:GetID()", kGetID},
    {"Target:calculate_distance(point)", "Recomputes the distance factor for a walker at point (walkers call this themselves)."},
    {"Target:set_maximum_distance(distance)", kSetMaximumDistance},
    {"Target:consider_distance(consider)", kConsiderDistance},
    {"Target:set_priority(priority)", kSetPriority},
    {"Obstacle",
     "A Target that also cuts its rectangular footprint out of the navigation mesh when made, so walkers go around "
     "it. Made and owned by scripts."},
    {"Obstacle(parent_object, orientation, dimensions)",
     "An obstacle at the object's position.\norientation: Euler angles in radians; only y (the heading) "
     "counts.\ndimensions: the footprint's x and z sizes in world units (y unused)."},
    {"Obstacle:GetID()", kGetID},
    {"Obstacle:set_priority(priority)", kSetPriority},
    {"Obstacle:set_maximum_distance(distance)", kSetMaximumDistance},
    {"Obstacle:consider_distance(consider)", kConsiderDistance},
};

// Names here are defined by script code rather than by bindings, and are registered under the
// Script kind.
const ApiDoc kScript[] = {
    {"AI_MESH_HEIGHT: number", "The height (y) of every point of the navigation mesh, world units."},
};

}  // namespace

// Called from AI::RegisterFunctions before the manager's methods are bound, once for each table.
void RegisterAIScriptDocs() {
  RegisterApiDocs(ApiDocKind::Binding, kBound);
  RegisterApiDocs(ApiDocKind::Script, kScript);
}

}  // namespace Nimbic
