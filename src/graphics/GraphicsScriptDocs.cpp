/*
 * Holds the API-reference text for the graphics script interface in three static tables of ApiDoc
 * entries and hands them to the reference registry. Each entry has a script-visible name and a
 * description, and some add a third string holding an example script. Where a description runs
 * past its first line, each later line documents one parameter or the return value as "name:
 * text". kBound covers the classes, methods, fields and helpers bound from C++, kScript covers the
 * ARGB helper and the clear and format constants, and kCallbacks covers the functions a pipeline
 * script defines for the engine to call. The tables sit in an anonymous namespace, so
 * RegisterGraphicsScriptDocs is the only way they leave this file.
 */
#include "graphics/GraphicsScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {


// Entries for names bound from C++. Each key uses the script form of the name:
// "Class:Method(params)" for methods, "Class(params)" for constructors, "Class.member" for fields,
// a bare name for a class or the Graphics global, and plain calls for the Vec3 helpers. An
// overload gets one entry per signature, as Vec3Normalize does. The class and method names must
// match the strings passed to BindClass and BindMethod in GraphicsScriptInterface.cpp, or the
// reference describes calls scripts cannot make. The compiler joins adjacent string literals, such
// as the two pieces of DebugDrawBox's description, into one string.
const ApiDoc kBound[] = {
    // ---- the manager
    {"GraphicsManager",
     "The graphics manager: the device, the named resources (meshes, shaders, textures, render and depth targets), "
     "the camera and the frame. A game's pipeline script drives it from SetupPipeline and GraphicsUpdate. Its one "
     "object is the global `Graphics`, owned by the engine.",
     "Graphics:SetRenderTarget(\"back_buffer\", 0)\nGraphics:SetDepthTarget(\"back_buffer\")\n"
     "Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0.2, 0.3, 0.4), 1.0, 0)\n"
     "Graphics:DrawScene(Engine:GetFrameTime(), true)"},
    {"Graphics", "The graphics manager (class GraphicsManager)."},
    {"GraphicsManager:GetAspectRatio()", "Back-buffer width divided by its height."},
    {"GraphicsManager:GetWidth()", "Back-buffer width in pixels."},
    {"GraphicsManager:GetHeight()", "Back-buffer height in pixels."},
    {"GraphicsManager:GetDesktopWidth()", "Width of the primary screen in pixels."},
    {"GraphicsManager:GetDesktopHeight()", "Height of the primary screen in pixels."},
    {"GraphicsManager:IsFullscreen()", "True while the window is fullscreen."},
    {"GraphicsManager:SetDisplayMode(fullscreen, width, height)",
     "Switches between windowed and fullscreen and sets the back-buffer size in pixels; the device is reset."},
    {"GraphicsManager:SetShader(name)",
     "Makes a loaded shader current for Draw.\nname: the name given to AssetManager:Load(\"Shader\", ...). An "
     "unknown name logs \"Graphics error: Unknown shader '...' was used.\" and keeps the current one."},
    {"GraphicsManager:SetTechnique(name)",
     "Selects a technique of the current shader; without a current shader logs \"Graphics error: Attempt to set "
     "technique '...' on invalid shader.\""},
    {"GraphicsManager:SetDisplayShader(name)", "Names the shader the display components draw with (techniques DrawStatic, DrawSkinned, DrawSprite)."},
    {"GraphicsManager:SetMesh(name)",
     "Makes a loaded model (or \"screen_quad\", the full-screen quad) current for Draw, without its materials; an "
     "unknown name logs \"Graphics error: Attempt to set unknown mesh '...'.\""},
    {"GraphicsManager:SetMeshWithMaterials(name, prefix)",
     "As SetMesh, but Draw also sets each subset's material textures as constants named prefix followed by the "
     "material's semantic."},
    {"GraphicsManager:SetReplacementTexture(from, to)", "While set, a material texture named from is drawn with the texture named to."},
    {"GraphicsManager:UnsetReplacementTexture()", "Ends the texture replacement."},
    {"GraphicsManager:SetAnimation(node, time)",
     "Poses the current skinned mesh with an animation node tree advanced by time seconds; logs an error for no mesh "
     "or a mesh without skeleton."},
    {"GraphicsManager:SetBoneMatrixArray(constant_name)",
     "Copies the current mesh's skinning matrices (after SetAnimation) into the shader constant of that name."},
    {"GraphicsManager:Draw()", "Draws every subset of the current mesh with the current shader, technique and constants."},
    {"GraphicsManager:DrawSubset(index)", "Draws one subset of the current mesh.\nindex: from 0; one outside the mesh logs an error."},
    {"GraphicsManager:DrawScene(time_step, keep_last)",
     "Draws every display component (sorted by layer) and the particle systems, advancing animations and particles.\n"
     "time_step: seconds to advance, usually Engine:GetFrameTime().\nkeep_last: false in the drawing that should "
     "remember this frame's world matrices (motion blur) and free finished animation nodes."},
    {"GraphicsManager:SetCamera(camera)",
     "Copies a camera into the manager: its view and projection are used from now on.",
     "local camera = Camera()\ncamera:SetPosition(Vector3(0, 1, 0))\ncamera:BuildSpherical(10, 45, 20, 0)\n"
     "Graphics:SetCamera(camera)"},
    {"GraphicsManager:GetCamera()", "The manager's camera itself (a reference, not a copy): changes to it take effect at its next Build."},
    {"GraphicsManager:GetCameraPosition()", "The camera's position (the point a spherical camera orbits)."},
    {"GraphicsManager:GetCameraLook()", "The direction the camera looks along (unit length, world space)."},
    {"GraphicsManager:EnableDebugCamera(enabled)",
     "Hands the camera to the keyboard and mouse (W, A, S, D, R, F move, left mouse drag turns, shift is faster) "
     "or gives it back."},
    {"GraphicsManager:Clear(flags, color, z, stencil)",
     "Clears the bound render and depth targets.\nflags: sum of D3DCLEAR_TARGET, D3DCLEAR_ZBUFFER, "
     "D3DCLEAR_STENCIL.\ncolor: packed ARGB, see ARGB().\nz: depth to clear to, 0 to 1 (1 is far).\nstencil: 0 to 255."},
    {"GraphicsManager:BeginEvent(name)", "Opens a named marker that graphics debuggers show around the calls until EndEvent."},
    {"GraphicsManager:EndEvent()", "Closes the innermost marker BeginEvent opened."},
    {"GraphicsManager:SetConstant(name, constant)", "Stores a copy of a Constant under a shader semantic; shaders read it when they begin."},
    {"GraphicsManager:GetConstant(name)", "The pending constant stored under a semantic."},
    {"GraphicsManager:SetMatrixConstant(name, value)", "Stores a matrix for the shader parameter with that semantic (such as \"WORLD_MATRIX\")."},
    {"GraphicsManager:SetVector2Constant(name, value)", "Stores a 2-vector for the shader parameter with that semantic."},
    {"GraphicsManager:SetVector3Constant(name, value)", "Stores a 3-vector for the shader parameter with that semantic."},
    {"GraphicsManager:SetVector4Constant(name, value)",
     "Stores a 4-vector for the shader parameter with that semantic (\"SPRITE_COLOR\" takes r, g, b, a in 0..1)."},
    {"GraphicsManager:SetFloatConstant(name, value)", "Stores a number for the shader parameter with that semantic."},
    {"GraphicsManager:SetBoolConstant(name, value)", "Stores a boolean for the shader parameter with that semantic."},
    {"GraphicsManager:SetIntegerConstant(name, value)", "Stores an integer for the shader parameter with that semantic."},
    {"GraphicsManager:SetTextureConstant(name, texture_name)",
     "Binds a loaded texture or a render target to the shader parameter with that semantic (such as "
     "\"DIFFUSE_TEXTURE\"); an unknown texture logs an error when the shader begins."},
    {"GraphicsManager:SetRenderTarget(name, index)",
     "Draws into a render target from now on.\nname: \"back_buffer\" for the window, or a target the pipeline "
     "added.\nindex: colour slot, 0 to 3."},
    {"GraphicsManager:UnsetRenderTarget(index)", "Binds nothing to a colour slot (1 to 3; slot 0 keeps a target)."},
    {"GraphicsManager:SetDepthTarget(name)", "Uses a depth target (\"back_buffer\" for the window's) from now on; an unknown name logs an error."},
    {"GraphicsManager:UnsetDepthTarget()", "Draws without a depth buffer."},
    {"GraphicsManager:AddFixedRenderTarget(name, width, height, format)",
     "Creates a render target of a fixed size in pixels.\nformat: a D3DFMT_ code such as D3DFMT_A8R8G8B8."},
    {"GraphicsManager:AddScreenRenderTarget(name, width_ratio, height_ratio, format)",
     "Creates a render target sized relative to the back buffer (1, 1 is the same size), resized with it."},
    {"GraphicsManager:AddFixedDepthTarget(name, width, height, format)", "Creates a depth target of a fixed size in pixels.\nformat: D3DFMT_D24S8 and the like."},
    {"GraphicsManager:AddScreenDepthTarget(name, width_ratio, height_ratio, format)", "Creates a depth target sized relative to the back buffer."},
    {"GraphicsManager:SaveScreenshot(path)",
     "Saves the last presented frame as a PNG file.\npath: relative to game/bin (folders are made).\nreturns: false "
     "when the file could not be written (logged)."},
    {"GraphicsManager:DebugDrawBox(code, colour, rotation, centre, dimensions)",
     "Queues a debug box (drawn while debug drawing is on, F1).\n" "code: lifetime: 0 this frame only, 1 to 63 that many seconds, 64 or more practically forever.\n"
     "colour: packed ARGB.\ndimensions: full edge lengths in world units."},
    {"GraphicsManager:DebugDrawSphere(code, colour, x, y, z, radius)", "Queues a debug sphere at a world point."},
    {"GraphicsManager:DebugDrawRotatedSphere(code, colour, rotation, centre, radius)", "Queues a debug sphere turned by a rotation matrix."},
    {"GraphicsManager:DebugDrawCone(code, colour, rotation, position, radius, height)", "Queues a debug cone standing on position along the rotated y axis."},
    {"GraphicsManager:DebugDrawPoint(code, colour, x, y, z, size)", "Queues a debug point that keeps its size on screen."},
    {"GraphicsManager:DebugDrawLine(code, colour, start, finish)", "Queues a debug line between two world points."},
    {"GraphicsManager:DebugDrawVector(code, colour, origin, vector)", "Queues a debug arrow from origin along vector."},
    {"GraphicsManager:DebugDrawTriangle(code, colour, a, b, c)", "Queues a filled debug triangle."},
    {"GraphicsManager:DebugDrawScreenText(code, colour, x, y, text)", "Queues debug text at a pixel position (0, 0 the top left corner, y downward)."},
    {"GraphicsManager:DebugDrawWorldText(code, colour, position, text)", "Queues debug text at the screen position of a world point."},
    {"GraphicsManager:DebugDrawText(code, colour, position, face, size, scale, flags, screen, text)",
     "Queues debug text in a chosen font.\nposition: pixels (x, y) when screen is 1, else a world point.\nface: a "
     "font name such as \"Arial\".\nsize: height in pixels.\nflags: unused, pass 0."},
    // ---- camera
    {"Camera",
     "A viewpoint: position, orientation and projection (left-handed, y up). A plain value: the script owns each one "
     "it makes, and Graphics:SetCamera copies it into the manager. Near, far, field of view and aspect ratio take "
     "effect at the next Build call.",
     "local camera = Camera()\ncamera:SetAspectRatio(Graphics:GetAspectRatio())\ncamera:SetPosition(target)   -- the point it orbits\n"
     "camera:BuildSpherical(8, yaw, 25, 0)\nGraphics:SetCamera(camera)"},
    {"Camera()", "A camera at the origin with the defaults: near 0.1, far 1000, field of view 75 degrees, aspect 4:3."},
    {"Camera:Initialize()", "Resets every setting to the defaults and builds the default projection."},
    {"Camera:BuildSpherical(radius, yaw, pitch, roll)",
     "Places the eye on a sphere around the camera's position, looking at it.\nradius: distance from the position "
     "to the eye, world units.\nyaw: degrees around the y axis; 0 puts the eye at -z looking toward +z.\npitch: "
     "degrees of elevation; positive looks down from above.\nroll: degrees, turned about the same axis as pitch "
     "(adds to it); usually 0."},
    {"Camera:BuildAngles(x, y, z)",
     "Places the eye at the camera's position, turned by Euler angles in degrees: x pitch, y yaw, z roll."},
    {"Camera:BuildDirectional(direction)",
     "Places the eye at the camera's position looking along a direction (the up vector gives the roll); a "
     "direction along the up vector is refused and the camera left unchanged."},
    {"Camera:BuildDirectionalOrtho(direction, width, height)",
     "As BuildDirectional with an orthographic projection showing width by height world units."},
    {"Camera:GetWorldRight()", "Unit vector to the right of the view, in world space."},
    {"Camera:GetWorldUp()", "Unit vector up in the view, in world space."},
    {"Camera:GetWorldForward()", "Unit vector the camera looks along, in world space."},
    {"Camera:GetWorldDirection(direction)", "A direction given in view space (x right, y up, z forward) expressed in world space."},
    {"Camera:GetPosition()", "The camera's position: the eye for angle and directional cameras, the orbited point for a spherical one."},
    {"Camera:GetWorldPosition()", "The eye point of the last Build."},
    {"Camera:SetPosition(position)",
     "Sets the camera's position: the eye for BuildAngles and BuildDirectional, the point a spherical camera orbits "
     "for BuildSpherical. Takes effect at the next Build."},
    {"Camera:AddToPosition(offset)", "Moves the camera's position by an offset; takes effect at the next Build."},
    {"Camera:SetUpVector(up)", "The up direction the directional builds keep (default 0, 1, 0)."},
    {"Camera:SetFOV(degrees)", "Vertical field of view in degrees (default 75)."},
    {"Camera:SetNear(distance)", "Distance to the near clipping plane, world units (default 0.1)."},
    {"Camera:SetFar(distance)", "Distance to the far clipping plane, world units (default 1000)."},
    {"Camera:SetAspectRatio(ratio)", "Width over height of the view (use Graphics:GetAspectRatio())."},
    {"Camera:GetNear()", "Distance to the near clipping plane."},
    {"Camera:GetFar()", "Distance to the far clipping plane."},
    {"Camera:GetView()", "The world-to-view matrix of the last Build."},
    {"Camera:GetProj()", "The projection matrix of the last Build."},
    {"Camera:GetViewProj()", "View times projection: world to clip space."},
    {"Camera:GetViewRotationOnly()", "The view's rotation without its translation (for a sky box)."},
    {"Camera:GetLastViewRotationOnly()", "The previous frame's view rotation (kept for the manager's camera)."},
    {"Camera:GetViewProjRotationOnly()", "The view rotation times the projection."},
    {"Camera:GetLastViewProjRotationOnly()", "The previous frame's view rotation times the projection."},
    // ---- constants
    {"Constant",
     "A shader constant value of one type (matrix, vector, number, boolean, integer or texture name); a plain value "
     "the script owns, copied by Graphics:SetConstant."},
    {"Constant()", "An empty constant."},
    {"Constant:SetMatrix(value)", "Makes it a matrix constant."},
    {"Constant:SetVector2(value)", "Makes it a 2-vector constant."},
    {"Constant:SetVector3(value)", "Makes it a 3-vector constant."},
    {"Constant:SetVector4(value)", "Makes it a 4-vector constant."},
    {"Constant:SetFloat(value)", "Makes it a number constant."},
    {"Constant:SetBool(value)", "Makes it a boolean constant."},
    {"Constant:SetInteger(value)", "Makes it an integer constant."},
    {"Constant:SetTexture(texture_name)", "Makes it a texture constant naming a loaded texture or render target."},
    // ---- math types
    {"Vector2", "Two numbers x, y: a screen point or a size. A plain value the script owns; members read and write directly."},
    {"Vector2()", "(0, 0)."},
    {"Vector2(x, y)", "A vector of two numbers."},
    {"Vector2(rhs)", "A copy of another Vector2."},
    {"Vector2.x", "First component."},
    {"Vector2.y", "Second component."},
    {"Vector3",
     "Three numbers x, y, z: a position, direction or size in world units (y up, left-handed: z forward). A plain "
     "value the script owns; a member read gives a number, and a Vector3 read from a member is a copy. Vector2, "
     "Vector3 and Vector4 add and subtract (a + b, a - b, -a), scale by a number (v * 2, 2 * v, v / 2), compare "
     "(a == b, component by component) and print (tostring(v) gives \"Vector3(1, 2, 3)\"); v * m transforms a "
     "Vector3 as a point (w = 1) or a Vector4 by a Matrix, and m * v gives the same.",
     "local position = Vector3(0, 2, 5)\nposition.y = position.y + 1\nprint(Vec3ToString(Vec3Scale(position, 2)))"},
    {"Vector3()", "(0, 0, 0)."},
    {"Vector3(x, y, z)", "A vector of three numbers."},
    {"Vector3(rhs)", "A copy of another Vector3."},
    {"Vector3.x", "x component (right)."},
    {"Vector3.y", "y component (up)."},
    {"Vector3.z", "z component (forward)."},
    {"Vector4", "Four numbers x, y, z, w: a colour (r, g, b, a in 0..1) or a shader value. A plain value the script owns."},
    {"Vector4()", "(0, 0, 0, 0); set the members after."},
    {"Vector4.x", "First component (red of a colour)."},
    {"Vector4.y", "Second component (green)."},
    {"Vector4.z", "Third component (blue)."},
    {"Vector4.w", "Fourth component (alpha)."},
    {"Matrix",
     "A 4x4 transform for row vectors (translation in the last row), as the engine's transforms return it. A plain "
     "value the script owns. a * b is the transform a followed by b."},
    {"Matrix()", "The identity."},
    {"Matrix(rhs)", "A copy of another Matrix."},
    {"UnsafeVector2", "A Vector2 passed without copying, for calls made many times a frame; converts to and from Vector2."},
    {"UnsafeVector2()", "(0, 0)."},
    {"UnsafeVector2.x", "First component of the wrapped Vector2."},
    {"UnsafeVector2.y", "Second component of the wrapped Vector2."},
    {"UnsafeVector3", "A Vector3 passed without copying; converts to and from Vector3."},
    {"UnsafeVector3()", "(0, 0, 0)."},
    {"UnsafeVector3.x", "x component of the wrapped Vector3 (right)."},
    {"UnsafeVector3.y", "y component of the wrapped Vector3 (up)."},
    {"UnsafeVector3.z", "z component of the wrapped Vector3 (forward)."},
    {"UnsafeVector4", "A Vector4 passed without copying; converts to and from Vector4."},
    {"UnsafeVector4()", "(0, 0, 0, 0)."},
    {"UnsafeVector4.x", "First component of the wrapped Vector4."},
    {"UnsafeVector4.y", "Second component of the wrapped Vector4."},
    {"UnsafeVector4.z", "Third component of the wrapped Vector4."},
    {"UnsafeVector4.w", "Fourth component of the wrapped Vector4."},
    {"UnsafeMatrix", "A Matrix passed without copying; converts to and from Matrix."},
    {"UnsafeMatrix()", "The identity."},
    {"Vec3Add(a, b)", "a + b as a new vector."},
    {"Vec3Subtract(a, b)", "a - b as a new vector."},
    {"Vec3Scale(a, factor)", "a times a number, as a new vector."},
    {"Vec3Dot(a, b)", "The dot product a.b."},
    {"Vec3Length(a)", "The length of a."},
    {"Vec3SqLen(a)", "The squared length of a (cheaper than Vec3Length for comparisons)."},
    {"Vec3Distance(a, b)", "The distance between two points."},
    {"Vec3SqDistance(a, b)", "The squared distance between two points."},
    {"Vec3HorizontalDistance(a, b)", "The distance between two points ignoring y (on the ground plane)."},
    {"Vec3HorizontalSqDistance(a, b)", "The squared distance between two points ignoring y."},
    {"Vec3ToString(a)", "Text like { 1, 2.5, 0 } (six significant digits)."},
    {"Vec3CreateRandom()", "A random direction of unit length."},
    {"Vec3IsGood(a)", "False when a component is NaN or infinite."},
    {"Vec3MakeValid(a)", "Sets every NaN or infinite component of a to 0, in place."},
    {"Vec3Normalize(a)", "Scales a to unit length in place; a zero vector stays zero."},
    {"Vec3Normalize(result, a)", "Stores a scaled to unit length in result; a zero vector gives zero."},
    {"Vec3GetX(a)", "The x component."},
    {"Vec3GetY(a)", "The y component."},
    {"Vec3GetZ(a)", "The z component."},
    {"Vec3SetX(a, value)", "Sets the x component in place."},
    {"Vec3SetY(a, value)", "Sets the y component in place."},
    {"Vec3SetZ(a, value)", "Sets the z component in place."},
};

// Entries for names that scripts use but no Bind call in GraphicsScriptInterface.cpp creates: the
// ARGB colour packer and the D3DCLEAR_ and D3DFMT_ constants, which the header's comment places in
// Graphics.lua. Unlike the keys in kBound, the ARGB signature carries Lua-style type annotations
// for its parameters and result. Each D3DFMT_ description marks it as a render-target or a
// depth-target format. That matches the format argument of the Add...RenderTarget and
// Add...DepthTarget methods described in kBound.
const ApiDoc kScript[] = {
    {"ARGB(a: number, r: number, g: number, b: number): integer",
     "A packed colour for Graphics:Clear and the debug drawing from channels in 0..1 (clamped).",
     "Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0.46, 0.66, 0.88), 1.0, 0)"},
    {"D3DCLEAR_TARGET", "Graphics:Clear flag: clear the colour targets."},
    {"D3DCLEAR_ZBUFFER", "Graphics:Clear flag: clear the depth buffer."},
    {"D3DCLEAR_STENCIL", "Graphics:Clear flag: clear the stencil buffer."},
    {"D3DFMT_R8G8B8", "Render-target format: 8-bit red, green, blue."},
    {"D3DFMT_A8R8G8B8", "Render-target format: 8-bit alpha, red, green, blue (the usual colour target)."},
    {"D3DFMT_X8R8G8B8", "Render-target format: 8-bit red, green, blue, unused alpha."},
    {"D3DFMT_R5G6B5", "Render-target format: 16-bit colour."},
    {"D3DFMT_A2R10G10B10", "Render-target format: 10-bit colour, 2-bit alpha."},
    {"D3DFMT_A16B16G16R16", "Render-target format: 16-bit integer channels."},
    {"D3DFMT_G16R16", "Render-target format: two 16-bit integer channels."},
    {"D3DFMT_L8", "Render-target format: one 8-bit channel."},
    {"D3DFMT_R16F", "Render-target format: one 16-bit float channel."},
    {"D3DFMT_G16R16F", "Render-target format: two 16-bit float channels."},
    {"D3DFMT_A16B16G16R16F", "Render-target format: four 16-bit float channels."},
    {"D3DFMT_R32F", "Render-target format: one 32-bit float channel."},
    {"D3DFMT_G32R32F", "Render-target format: two 32-bit float channels."},
    {"D3DFMT_A32B32G32R32F", "Render-target format: four 32-bit float channels."},
    {"D3DFMT_D16", "Depth-target format: 16-bit depth."},
    {"D3DFMT_D24X8", "Depth-target format: 24-bit depth."},
    {"D3DFMT_D24S8", "Depth-target format: 24-bit depth, 8-bit stencil."},
    {"D3DFMT_D32", "Depth-target format: 32-bit depth."},
};

// Entries for functions the game's pipeline script supplies and the engine calls. Going by their
// descriptions, the order is InitializeGraphics once before the device exists, then SetupPipeline
// once after it does, then GraphicsUpdate every frame except while a video plays. Loading shaders
// and textures and adding render targets therefore belongs in SetupPipeline. The SetupPipeline
// example loads a shader under the name "display" before passing that same name to
// SetDisplayShader. Debug shapes queued during GraphicsUpdate are drawn only after it returns.
const ApiDoc kCallbacks[] = {
    {"InitializeGraphics()", "Called once by the graphics manager before the device exists (GraphicsPipeline.lua)."},
    {"SetupPipeline()",
     "Called once when the device exists: load shaders and textures and add render targets here.",
     "function SetupPipeline()\n  AssetManager:Load(\"Shader\", \"display.fx\", \"display\", true)\n"
     "  Graphics:SetDisplayShader(\"display\")\nend"},
    {"GraphicsUpdate()",
     "Called every frame inside the scene (not while a video plays): bind targets, clear and draw; debug shapes are "
     "drawn after it returns."},
};

}  // namespace

// Registers each table under the kind that matches its contents. BindGraphicsScriptInterface calls
// it first, before any class is bound. It keeps no state of its own and has no guard, so every
// call registers all three tables again.
void RegisterGraphicsScriptDocs() {
  // Binding kind: kBound's classes, methods, fields, helpers and the Graphics global, whose keys
  // follow the names given to the Bind calls.
  RegisterApiDocs(ApiDocKind::Binding, kBound);
  // Script kind: ARGB and the D3DCLEAR_ and D3DFMT_ constants.
  RegisterApiDocs(ApiDocKind::Script, kScript);
  // Callback kind: functions the script itself defines for the engine to call, the reverse
  // direction of the other two tables.
  RegisterApiDocs(ApiDocKind::Callback, kCallbacks);
}

}  // namespace Nimbic
