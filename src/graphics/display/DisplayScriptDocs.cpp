/*
 * Holds the reference text for the display, animation-node, particle and video script bindings,
 * and passes all of it on in one call. Each row of the table pairs a binding name (a class, a
 * constructor "Class(args)", a method "Class:Method(args)" or a field "Class.field") with its
 * description, and some class rows add a script example. Descriptions that several classes share
 * are kept in named constants, so those classes read the same and one edit changes them all.
 * Nothing in the table is reachable from elsewhere until RegisterDisplayScriptDocs hands it to
 * RegisterApiDocs.
 */
#include "graphics/GraphicsScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {

// The DisplayComponent, DisplayInfo and DisplayInfoAnimated rows all use this text. The ScreenInfo
// and TextInfo rows do not list SetScale, and ScreenInfo.h declares no SetScale of its own.
constexpr const char* kSetScale = "Scales the model uniformly (1 is its modelled size).";
// The DisplayComponent, DisplayInfo, DisplayInfoAnimated and ScreenInfo rows share this text. For
// ScreenInfo the hiding matches the shown code: SetVisibility only stores mVisible, and Draw
// returns before touching the graphics when it is false. The component stays in its display list
// with all its settings kept.
constexpr const char* kSetVisibility = "Shows or hides the component (hidden ones still exist and update).";
// Only the DisplayInfo and DisplayInfoAnimated rows use this text. Their argument lists
// (yaw_pitch_roll, translation) must stay in the order described here, which reads yaw, pitch and
// roll from the x, y and z of the first vector.
constexpr const char* kSetPretransform =
    "A transform applied before the object's: a rotation (yaw, pitch, roll in radians, as x, y, z) and a "
    "translation in model units; fixes a model built facing another way or off its origin.";
// Every node class (AnimationNode and each AN_ class) has its own IsDead row, and all of them
// point to this one text. A change in the rules for dead nodes therefore needs only this edit.
constexpr const char* kIsDead = "True once the node has been replaced in its tree (or for the shared identity node); a dead node is freed by its component.";
// The four bone-set texts from here on serve both AN_BoneReplace and AN_BoneReplaceRecurse. Their
// rows differ only in the class prefix; the recursive behaviour is described once, in the
// AN_BoneReplaceRecurse class row.
constexpr const char* kAddBone = "Adds a bone (by its name in the model's skeleton) whose pose comes from the overlay node.";
// Counterpart of kAddBone; it works on the same set of names.
constexpr const char* kRemoveBone = "Removes a bone from the overlay set.";
// The text states that the old base node is left alive. In contrast,
// DisplayInfoAnimated:SetAnimationDeletePrevious is the documented call that kills the node it
// replaces.
constexpr const char* kSetBaseNode = "The node posing every bone not in the set (setting it does not kill the previous one).";
// The overlay node poses exactly the bones that AddBone put in the set.
constexpr const char* kSetOverlayNode = "The node posing the bones in the set.";
// The text puts one parameter on each line, separated by "\n". Only the min_ parameters are
// explained, and their max_ partners share the same units. GenerateNoRotation's row refers back
// here with "As Generate". The ParticleSystem example passes the ten arguments in this order:
// count 20, speeds 1 to 3, life 0.5 to 1, size 0.1 to 0.2, then position, direction and spread
// 0.3.
constexpr const char* kGenerate =
    "Emits a burst of particles in a cone.\ncount: particles to emit; those past the capacity are dropped.\n"
    "min_speed: world units a second.\nmin_life: seconds.\nmin_size: particle size.\nposition: where they start.\n"
    "direction: axis of the cone.\nspread: 0 a thin jet along direction to 1 every direction.";

// Grouped by class, with "----" comments marking the animation, particle and video sections. Some
// texts can be checked against the code shown here. ScreenInfo's default "Layer 1" is the layer
// its constructor passes to DisplayComponent. The 65535 in ScreenInfo:SetZOrder is
// DisplayList::kLastLayerBeforeParticles, and only layers greater than it draw after the
// particles. The "other codes change nothing" note for TextInfo:AlignHorizontal matches the guard
// in AlignHorizontal.
const ApiDoc kBound[] = {
    {"DisplayComponent",
     "Base of the components that put an object on screen. Each registers in the scene when made and leaves it when "
     "deleted; 3D ones draw at the transform of the object's \"Physics\" component (add one, even DoNothing). Made "
     "and owned by scripts: delete it when the object goes (GameObject does)."},
    {"DisplayComponent:SetScale(scale)", kSetScale},
    {"DisplayComponent:SetVisibility(visible)", kSetVisibility},
    {"DisplayInfo",
     "Draws a static model at its object's physics transform with the display shader (technique DrawStatic).",
     "local box = GameObject(\"box\")\nAssetManager:Load(\"Model\", \"box.model\", \"box\", true)\n"
     "box:AddComponent(DoNothing(box.object, Vector3(0, 1, 0)), \"Physics\")\n"
     "box:AddComponent(DisplayInfo(box.object, \"box\"), \"Graphics\")"},
    {"DisplayInfo(parent_object, model)",
     "A display component for an object.\nparent_object: the Object it draws.\nmodel: the name a \"Model\" asset was "
     "loaded under; an unknown one logs an error when drawn."},
    {"DisplayInfo:SetScale(scale)", kSetScale},
    {"DisplayInfo:SetVisibility(visible)", kSetVisibility},
    {"DisplayInfo:SetModel(model)", "Draws another loaded model from now on."},
    {"DisplayInfo:SetPretransform(yaw_pitch_roll, translation)", kSetPretransform},
    {"DisplayInfoAnimated",
     "Draws a skinned model posed by a tree of animation nodes, and carries other display components on its bones. "
     "The nodes it creates belong to it and are freed with it.",
     "local body = DisplayInfoAnimated(hero.object, \"hero\")\nlocal walk = body:CreateAnimateAuto()\n"
     "walk:SetAnimationName(\"Walk\")\nbody:SetAnimation(walk)"},
    {"DisplayInfoAnimated(parent_object, model)", "An animated display component, posed in its bind pose until SetAnimation.\nmodel: a loaded skinned model's name."},
    {"DisplayInfoAnimated:SetScale(scale)", kSetScale},
    {"DisplayInfoAnimated:SetVisibility(visible)", kSetVisibility},
    {"DisplayInfoAnimated:SetModel(model)", "Draws another loaded model from now on."},
    {"DisplayInfoAnimated:SetPretransform(yaw_pitch_roll, translation)", kSetPretransform},
    {"DisplayInfoAnimated:SetAnimation(node)", "Makes node the root of the pose tree; the previous root stays alive."},
    {"DisplayInfoAnimated:SetAnimationDeletePrevious(node)", "Makes node the root of the pose tree and kills the previous root."},
    {"DisplayInfoAnimated:GetAnimation()", "The current root node of the pose tree."},
    {"DisplayInfoAnimated:SetReplacementTexture(from, to)", "Draws this model's material texture named from with the texture named to."},
    {"DisplayInfoAnimated:CreateIdentity()", "A node giving the bind pose."},
    {"DisplayInfoAnimated:CreateAnimateAuto()", "A node that plays one animation clip of the model."},
    {"DisplayInfoAnimated:CreateBlendAuto()", "A node that blends from one node to another over time."},
    {"DisplayInfoAnimated:CreateBoneReplace()", "A node that takes some bones' poses from an overlay node."},
    {"DisplayInfoAnimated:CreateBoneReplaceRecurse()", "A node that takes some bones and all their children from an overlay node."},
    {"DisplayInfoAnimated:AttachObject(component, bone)",
     "Carries another display component on a bone: it leaves the scene and is drawn with the bone's transform (times "
     "its pretransform).\nbone: a bone name of this model (an unknown one gives the first bone)."},
    {"DisplayInfoAnimated:RemoveAttachment(component)", "Takes an attached component off its bone and back into the scene."},
    {"ScreenInfo",
     "A textured 2D sprite in screen fractions: x and y from 0 to 1, origin at the top left, y downward. Layer 1 by "
     "default (drawn after layer 0).",
     "local icon = ScreenInfo(hud.object, \"icon\")\nicon:SetPositionAndDimensions(0.1, 0.1, 0.1, 0.1)\n"
     "hud:AddComponent(icon, \"Graphics\")"},
    {"ScreenInfo(parent_object, texture)", "A sprite centred on the screen, as large as the screen.\ntexture: a loaded texture's name."},
    {"ScreenInfo:SetVisibility(visible)", kSetVisibility},
    {"ScreenInfo:SetRotation(radians)", "Turns the sprite about its centre."},
    {"ScreenInfo:SetPosition(x, y)", "Centre of the sprite in screen fractions (0, 0 top left; 1, 1 bottom right)."},
    {"ScreenInfo:SetWidth(width)", "Width as a fraction of the screen width."},
    {"ScreenInfo:SetHeight(height)", "Height as a fraction of the screen height."},
    {"ScreenInfo:SetDimensions(width, height)", "Width and height as fractions of the screen."},
    {"ScreenInfo:SetPositionAndDimensions(x, y, width, height)", "Centre and size in screen fractions."},
    {"ScreenInfo:SetTexture(texture)", "Draws another loaded texture."},
    {"ScreenInfo:SetColor(r, g, b, a)", "Tint multiplied with the texture, each 0 to 1."},
    {"ScreenInfo:SetAlpha(alpha)", "Opacity, 0 to 1."},
    {"ScreenInfo:SetZOrder(layer)", "Drawing layer: higher draws later (on top); above 65535 draws after the particles."},
    {"ScreenInfo:PreserveAspectRatio(preserve)", "When true the width is divided by the screen's aspect ratio, so a square stays square."},
    {"TextInfo",
     "Text on screen inside a rectangle given in screen fractions: left and right from 0 to 1 across, top and bottom "
     "from 0 (top) to 1 (bottom): y runs downward. Defaults: the whole screen, centred, black Arial at 5% of the "
     "screen height.",
     "local score = TextInfo(hud.object)\nscore:SetRectangle(0.02, 0.5, 0.02, 0.1)\nscore:AlignHorizontal(2)\n"
     "score:SetColor(ARGB(1, 1, 1, 1))\nscore:SetText(\"Score: 0\")"},
    {"TextInfo(parent_object)", "A text component with the defaults and no text."},
    {"TextInfo:SetRectangle(left, right, top, bottom)", "The text's box in screen fractions; top is above bottom, so top < bottom."},
    {"TextInfo:SetPositionAndDimensions(x, y, width, height)", "The box by its centre and size in screen fractions."},
    {"TextInfo:SetCenter(x, y)", "Moves the box's centre, keeping its size."},
    {"TextInfo:SetText(text)", "The text to show."},
    {"TextInfo:SetFont(face)", "A font name such as \"Arial\" (found through the system's fonts)."},
    {"TextInfo:SetSize(size)", "Text height as a fraction of the screen height."},
    {"TextInfo:SetColor(color)", "Packed ARGB colour, see ARGB()."},
    {"TextInfo:WordWrap(wrap)", "Breaks long lines at the box's edge."},
    {"TextInfo:SingleLineMode(single)", "Keeps the text on one line (needed for vertical alignment)."},
    {"TextInfo:AlignHorizontal(alignment)", "2 left, 3 right, 4 centre; other codes change nothing."},
    {"TextInfo:AlignVertical(alignment)", "0 top, 1 bottom, 4 centre."},
    {"TextInfo:AllowClipping(clip)", "Cuts the text at the box's edges when true."},
    {"TextInfo:SetZOrder(layer)", "Drawing layer: higher draws later (on top)."},
    {"TextInfo:GetZOrder()", "The drawing layer."},
    {"TextInfo:PreserveAspectRatio(preserve)", "Narrows the box by the screen's aspect ratio when true."},
    // ---- animation nodes
    {"AnimationNode",
     "A node of a skinned model's pose tree. Nodes are made by a DisplayInfoAnimated's Create calls and belong to "
     "it: a node that finishes (a blend that ends, a clip out of loops) is replaced in the tree, becomes dead and "
     "is freed by its component; never delete one yourself."},
    {"AnimationNode:IsDead()", kIsDead},
    {"AN_Identity", "The bind pose. Every component has one shared identity node; it never dies."},
    {"AN_Identity:IsDead()", kIsDead},
    {"AN_AnimateAuto", "Plays one animation clip of the model, looping or a number of times, then hands over to its next node."},
    {"AN_AnimateAuto:IsDead()", kIsDead},
    {"AN_AnimateAuto:SetAnimationName(name)", "The clip to play, by its name in the model; an unknown name shows the next node's pose."},
    {"AN_AnimateAuto:GetAnimationName()", "The clip's name."},
    {"AN_AnimateAuto:SetLoopCount(count)", "Times to play the clip before handing over; -1 (the default) or 0 plays forever."},
    {"AN_AnimateAuto:SetPlaySpeed(speed)", "Playback rate: 1 normal, 2 double speed (default 1)."},
    {"AN_AnimateAuto:SetTime(seconds)", "Jumps to a time in the clip."},
    {"AN_BlendAuto", "Blends from one node's pose to another's over a blend time, then is replaced by the to node (the from node dies)."},
    {"AN_BlendAuto:IsDead()", kIsDead},
    {"AN_BlendAuto:SetBlendTime(seconds)", "Length of the blend (default 1)."},
    {"AN_BlendAuto:FromNode(node)", "The pose blended from."},
    {"AN_BlendAuto:ToNode(node)", "The pose blended to, which takes the blend's place when it ends."},
    {"AN_BoneReplace", "Poses named bones from an overlay node and the rest from a base node (an upper body waving while the legs walk)."},
    {"AN_BoneReplace:IsDead()", kIsDead},
    {"AN_BoneReplace:AddBone(bone)", kAddBone},
    {"AN_BoneReplace:RemoveBone(bone)", kRemoveBone},
    {"AN_BoneReplace:SetBaseNode(node)", kSetBaseNode},
    {"AN_BoneReplace:SetOverlayNode(node)", kSetOverlayNode},
    {"AN_BoneReplaceRecurse", "As AN_BoneReplace, but each named bone brings all the bones below it in the skeleton."},
    {"AN_BoneReplaceRecurse:IsDead()", kIsDead},
    {"AN_BoneReplaceRecurse:AddBone(bone)", kAddBone},
    {"AN_BoneReplaceRecurse:RemoveBone(bone)", kRemoveBone},
    {"AN_BoneReplaceRecurse:SetBaseNode(node)", kSetBaseNode},
    {"AN_BoneReplaceRecurse:SetOverlayNode(node)", kSetOverlayNode},
    // ---- particles
    {"Particle", "One particle's state, to emit with ParticleSystem:CreateParticle. A plain value the script owns."},
    {"Particle()", "A particle with every member 0."},
    {"Particle.position", "Where it is, world units."},
    {"Particle.velocity", "World units a second."},
    {"Particle.angle", "Rotation in radians."},
    {"Particle.angular_velocity", "Radians a second."},
    {"Particle.life", "Seconds left before it disappears."},
    {"Particle.fadeout", "Seconds over which it fades before its life ends."},
    {"Particle.size", "Its size as the particle shader draws it."},
    {"ParticleSystem",
     "A pool of particles with a fixed capacity, one texture and blend mode, drawn by Graphics:DrawScene with the "
     "shader loaded as \"particle_system\". Made and owned by scripts; it stops drawing when deleted.",
     "local sparks = ParticleSystem(500, \"spark\")\nsparks:Generate(20, 1, 3, 0.5, 1, 0.1, 0.2, position, Vector3(0, 1, 0), 0.3)"},
    {"ParticleSystem(max_particles, texture)", "A system holding at most max_particles.\ntexture: a loaded texture's name."},
    {"ParticleSystem:SetParticleTexture(texture)", "Draws with another loaded texture."},
    {"ParticleSystem:SetDrag(drag)", "Air drag slowing each particle (0, the default, is none)."},
    {"ParticleSystem:SetGravity(gravity)", "Acceleration on every particle, world units a second squared (default 0, -9.81, 0)."},
    {"ParticleSystem:SetRandomness(randomness)", "Random wander added to the motion (default 0)."},
    {"ParticleSystem:SetAlphaCutoff(cutoff)", "Pixels with less alpha are not drawn (default 0.1)."},
    {"ParticleSystem:SetBlendMode(operation, source, destination, depth_write)",
     "Blend state codes (Direct3D numbering: operation 1 add; source 5 source alpha; destination 6 inverse source "
     "alpha, 2 one for additive glow) and whether particles write depth."},
    {"ParticleSystem:CreateParticle(particle)", "Adds a copy of one particle unless the system is full."},
    {"ParticleSystem:Generate(count, min_speed, max_speed, min_life, max_life, min_size, max_size, position, direction, spread)",
     kGenerate},
    {"ParticleSystem:GenerateNoRotation(count, min_speed, max_speed, min_life, max_life, min_size, max_size, position, direction, spread)",
     "As Generate, with particles that do not spin."},
    {"ParticleSystem:GenerateSegment(density, min_speed, max_speed, min_life, max_life, min_size, max_size, start, finish)",
     "Emits particles along a line from start to finish in random directions.\ndensity: particles per world unit of length."},
    {"ParticleSystem:GetNumParticles()", "Particles alive now."},
    // ---- video
    {"Video",
     "A video file from ../assets/videos/ played over the whole window; while one plays, no scene is drawn and "
     "GraphicsUpdate is not called. Made and owned by scripts.",
     "local intro = Video(\"intro.ogv\")\nintro:Play()\nAddUpdateFunction(\"Intro\", function()\n"
     "  if not intro:IsPlaying() then RemoveUpdateFunction(\"Intro\") end\nend)"},
    {"Video(filename)", "Opens a video; a file that cannot be opened is logged and the video never plays."},
    {"Video:Play()", "Starts (or restarts) playing from the beginning."},
    {"Video:Stop()", "Stops playing; the scene is drawn again."},
    {"Video:IsPlaying()", "True until the video has ended."},
};

}  // namespace

// Passes the whole kBound table, every row, under ApiDocKind::Binding. This is the only way the
// table leaves this file, because the anonymous namespace gives it internal linkage.
void RegisterDisplayScriptDocs() { RegisterApiDocs(ApiDocKind::Binding, kBound); }

}  // namespace Nimbic
