---@meta
-- The Nimbic script API: every class, constructor, method, member, function, global and
-- callback of the engine, generated from its binding registry and description tables by
-- `nimbic --api`. Do not edit; run the command again after the bindings change.

--- The navigation mesh (loaded from ../assets/ai/navmesh.txt at start-up, flat at AI_MESH_HEIGHT) and the walkers, targets and obstacles on it; one Navigation component is re-planned per frame. Its one object is the global `AI`, owned by the engine.
---@class AIManager
AIManager = {}

--- The next point to walk to on the way from one point to another across the mesh.
---@param from Vector3|UnsafeVector3
---@param to Vector3|UnsafeVector3
---@param width number distance kept from the edges of the gaps passed through, world units.
---@return Vector3 # the waypoint; the goal itself when both lie in one cell.
function AIManager:FindNext(from, to, width) end

--- Whether the last FindNext found a way; writes its last point into result.
---@param result Vector3|UnsafeVector3
---@return boolean
function AIManager:FoundGood(result) end

--- Cuts a four-cornered area (corners in order around it, world units) out of the mesh.
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@param c Vector3|UnsafeVector3
---@param d Vector3|UnsafeVector3
function AIManager:add_obstacle(a, b, c, d) end

--- Plays one animation clip of the model, looping or a number of times, then hands over to its next node.
---@class AN_AnimateAuto : AnimationNode
AN_AnimateAuto = {}

--- The clip's name.
---@return string
function AN_AnimateAuto:GetAnimationName() end

--- True once the node has been replaced in its tree (or for the shared identity node); a dead node is freed by its component.
---@return boolean
function AN_AnimateAuto:IsDead() end

--- The clip to play, by its name in the model; an unknown name shows the next node's pose.
---@param name string
function AN_AnimateAuto:SetAnimationName(name) end

--- Times to play the clip before handing over; -1 (the default) or 0 plays forever.
---@param count number
function AN_AnimateAuto:SetLoopCount(count) end

--- Playback rate: 1 normal, 2 double speed (default 1).
---@param speed number
function AN_AnimateAuto:SetPlaySpeed(speed) end

--- Jumps to a time in the clip.
---@param seconds number
function AN_AnimateAuto:SetTime(seconds) end

--- Blends from one node's pose to another's over a blend time, then is replaced by the to node (the from node dies).
---@class AN_BlendAuto : AnimationNode
AN_BlendAuto = {}

--- The pose blended from.
---@param node AnimationNode
function AN_BlendAuto:FromNode(node) end

--- True once the node has been replaced in its tree (or for the shared identity node); a dead node is freed by its component.
---@return boolean
function AN_BlendAuto:IsDead() end

--- Length of the blend (default 1).
---@param seconds number
function AN_BlendAuto:SetBlendTime(seconds) end

--- The pose blended to, which takes the blend's place when it ends.
---@param node AnimationNode
function AN_BlendAuto:ToNode(node) end

--- Poses named bones from an overlay node and the rest from a base node (an upper body waving while the legs walk).
---@class AN_BoneReplace : AnimationNode
AN_BoneReplace = {}

--- Adds a bone (by its name in the model's skeleton) whose pose comes from the overlay node.
---@param bone string
function AN_BoneReplace:AddBone(bone) end

--- True once the node has been replaced in its tree (or for the shared identity node); a dead node is freed by its component.
---@return boolean
function AN_BoneReplace:IsDead() end

--- Removes a bone from the overlay set.
---@param bone string
function AN_BoneReplace:RemoveBone(bone) end

--- The node posing every bone not in the set (setting it does not kill the previous one).
---@param node AnimationNode
function AN_BoneReplace:SetBaseNode(node) end

--- The node posing the bones in the set.
---@param node AnimationNode
function AN_BoneReplace:SetOverlayNode(node) end

--- As AN_BoneReplace, but each named bone brings all the bones below it in the skeleton.
---@class AN_BoneReplaceRecurse : AnimationNode
AN_BoneReplaceRecurse = {}

--- Adds a bone (by its name in the model's skeleton) whose pose comes from the overlay node.
---@param bone string
function AN_BoneReplaceRecurse:AddBone(bone) end

--- True once the node has been replaced in its tree (or for the shared identity node); a dead node is freed by its component.
---@return boolean
function AN_BoneReplaceRecurse:IsDead() end

--- Removes a bone from the overlay set.
---@param bone string
function AN_BoneReplaceRecurse:RemoveBone(bone) end

--- The node posing every bone not in the set (setting it does not kill the previous one).
---@param node AnimationNode
function AN_BoneReplaceRecurse:SetBaseNode(node) end

--- The node posing the bones in the set.
---@param node AnimationNode
function AN_BoneReplaceRecurse:SetOverlayNode(node) end

--- The bind pose. Every component has one shared identity node; it never dies.
---@class AN_Identity : AnimationNode
AN_Identity = {}

--- True once the node has been replaced in its tree (or for the shared identity node); a dead node is freed by its component.
---@return boolean
function AN_Identity:IsDead() end

--- A node of a skinned model's pose tree. Nodes are made by a DisplayInfoAnimated's Create calls and belong to it: a node that finishes (a blend that ends, a clip out of loops) is replaced in the tree, becomes dead and is freed by its component; never delete one yourself.
---@class AnimationNode
AnimationNode = {}

--- True once the node has been replaced in its tree (or for the shared identity node); a dead node is freed by its component.
---@return boolean
function AnimationNode:IsDead() end

--- Reads asset files for the managers: each type has a folder under ../assets/ ("Model" models/, "Texture2D" textures/, "Shader" shaders/, "Sound" sounds/, "Music" music/, ...). A loaded file stays in memory under (type, name) for the rest of the run. Its one object is the global `AssetManager`, owned by the engine.
---
--- ```lua
--- AssetManager:Load("Model", "box.model", "crate", true)
--- if not AssetManager:IsLoaded("Model", "crate") then print("no crate model") end
--- ```
---@class AssetManagerManager
AssetManagerManager = {}

--- Marks a file read outside the asset manager as used, so ClearUnusedAssets keeps it.
---@param path string
function AssetManagerManager:AddFilename(path) end

--- Deletes every file under ../assets/ that no load used this run (scripts and videos are kept), logging each; a tool for trimming a game's data, not for play.
function AssetManagerManager:ClearUnusedAssets() end

--- As ClearUnusedAssets, keeping files whose extensions are listed.
---@param extensions string separated by ';', such as "lua;avi".
function AssetManagerManager:ClearUnusedAssetsIgnoreTypes(extensions) end

--- True once two frames in a row found no load running and no Load was called since.
---@return boolean
function AssetManagerManager:IsDoneLoading() end

--- True from a blocking Load until the next frame.
---@return boolean
function AssetManagerManager:IsLoadCallBlocking() end

--- True when an asset of that type is loaded under that name; false before a deferred load finishes and after a failed one.
---@param type string
---@param name string
---@return boolean
function AssetManagerManager:IsLoaded(type, name) end

--- Loads a file and hands it to the type's manager (a model becomes drawable, a sound playable).
---@param type string "Model", "Texture2D", "Texture1D", "Texture3D", "TextureCube", "Shader", "Heightmap", "Sound", "Music" or "Physics".
---@param file_name string inside the type's folder.
---@param name string what other calls name the asset by.
---@param blocking boolean true reads it now; false on a loader thread, finished in a later frame.
---@return boolean # true when the call completed (already loaded, loaded now, or failed now: the reason is logged), false when the load was deferred. A failed load returns true as well; use IsLoaded to tell.
function AssetManagerManager:Load(type, file_name, name, blocking) end

--- Does nothing: loaded files stay in memory until the engine ends.
---@param type string
---@param name string
function AssetManagerManager:Unload(type, name) end

--- Music and sound effects. Sounds are assets loaded with AssetManager:Load("Sound", file, name) from ../assets/sounds/ and music with "Music" from ../assets/music/ (WAV, OGG, FLAC, MP3); a call names the asset and gets a channel number back. Positions are world units (left-handed, y up); the listener is the camera's position. Volumes run from 0 (silent) to 1 (full). Its one object is the global `Audio`, owned by the engine; without a sound device it logs once and stays silent.
---
--- ```lua
--- AssetManager:Load("Sound", "click.wav", "click", true)
--- local channel = Audio:PlaySoundVolume("click", 0.5)
--- ```
---@class AudioManager
AudioManager = {}

--- The volume of all sounds, 0 to 1 (0 when it cannot be read).
---@return number
function AudioManager:GetMasterVolume() end

--- Sets the volume of all music and sounds, 0 to 1.
---@param volume number
function AudioManager:MasterVolume(volume) end

--- Pauses a channel; a channel that has ended logs "Could not pause a channel."
---@param channel number
function AudioManager:Pause(channel) end

--- Pauses the music and every sound.
function AudioManager:PauseAll() end

--- Plays a loaded sound once.
---@param name string the asset name it was loaded under.
---@return number # the channel number (from 0); a sound that cannot play is logged and gives 0 too.
function AudioManager:PlaySound(name) end

--- Plays a loaded sound over and over until stopped.
---@param name string
---@return number # the channel number (from 0; 0 also after a logged failure).
function AudioManager:PlaySoundLoop(name) end

--- Plays a loaded sound once at a world position (3D, fading with distance from the listener).
---@param name string
---@param x number
---@param y number
---@param z number
function AudioManager:PlaySoundPosition(name, x, y, z) end

--- Plays a loaded sound in a loop at a world position.
---@param name string
---@param x number
---@param y number
---@param z number
function AudioManager:PlaySoundPositionLoop(name, x, y, z) end

--- Plays a loaded sound once at a volume, 0 to 1.
---@param name string
---@param volume number
---@return number # the channel number (from 0; 0 also after a logged failure).
function AudioManager:PlaySoundVolume(name, volume) end

--- Plays a loaded sound in a loop at a volume, 0 to 1.
---@param name string
---@param volume number
---@return number # the channel number (from 0; 0 also after a logged failure).
function AudioManager:PlaySoundVolumeLoop(name, volume) end

--- Stops a channel; one whose sound has ended already is ignored.
---@param channel number
function AudioManager:Stop(channel) end

--- Stops the music and every sound.
function AudioManager:StopAll() end

--- Lets a looping channel finish its current pass and end.
---@param channel number
function AudioManager:StopLoop(channel) end

--- Plays a loaded music asset on the music channel, replacing the music playing.
---@param name string
function AudioManager:StreamMusic(name) end

--- Resumes a paused channel.
---@param channel number
function AudioManager:Unpause(channel) end

--- Resumes the music and every sound.
function AudioManager:UnpauseAll() end

--- Sets a channel's volume, 0 to 1.
---@param channel number
---@param volume number
function AudioManager:Volume(channel, volume) end

--- A character body: an upright prism that never tips over, walks with Move, stays on the ground (climbing steps up to its step height) and is pushed out of other bodies. Made and owned by scripts.
---
--- ```lua
--- local body = Avatar(hero.object, Vector3(0, 2, 0), 1.8, 0.3, 0.4, 80)
--- hero:AddComponent(body, "Physics")
--- body:Move(Vector3(0, 0, 3))   -- this frame, 3 units a second forward
--- if body:IsOnGround() then body:SetVelocityInDirection(Vector3(0, 8, 0), Vector3(0, 1, 0)) end   -- jump
--- ```
---@class Avatar : Component
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, height: number, step_height: number, radius: number, mass: number): Avatar
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, height: number, step_height: number, radius: number, mass: number}): Avatar
Avatar = {}

--- Moves it by an offset at once, world units.
---@param offset Vector3|UnsafeVector3
function Avatar:Displace(offset) end

--- One contact of the last step.
---@param index number 0 to GetNumCollisions() - 1; one outside logs an error and gives an empty entry.
---@return CollisionEntry
function Avatar:GetCollision(index) end

--- The body's id, as rays (RayQuery.instance_id) and collisions (CollisionEntry.instance_id) name it.
---@return number
function Avatar:GetInstanceID() end

--- How many contacts the body had in the last physics step.
---@return number
function Avatar:GetNumCollisions() end

--- Its heading in degrees (the same as GetRotation).
---@return number
function Avatar:GetOrientation() end

--- Its position in world units (the centre of the body).
---@return Vector3
function Avatar:GetPosition() end

--- Its heading in degrees.
---@return number
function Avatar:GetRotation() end

--- The body's world transform: rotation and, in the last row, its position.
---@return Matrix
function Avatar:GetTransform() end

--- Its physical velocity (falling, pushes), without the Move velocity.
---@return Vector3
function Avatar:GetVelocity() end

--- True while its ground probe finds ground under it.
---@return boolean
function Avatar:IsOnGround() end

--- Walks with a velocity (world units a second) for the next frame; calls in one frame add up (capped by SetMaxMoveSpeed). A NaN or infinite component is ignored.
---@param velocity Vector3|UnsafeVector3
function Avatar:Move(velocity) end

--- Distance along a ray from origin to this body, world units; PHYSICS_NO_HIT when missed.
---@param origin Vector3|UnsafeVector3
---@param direction Vector3|UnsafeVector3 tested up to 1000 times its length.
---@return number
function Avatar:RayIntersect(origin, direction) end

--- Caps the speed the Move calls of one frame add up to, world units a second.
---@param speed number
function Avatar:SetMaxMoveSpeed(speed) end

--- The same as SetRotation.
---@param degrees number
function Avatar:SetOrientation(degrees) end

--- Moves the body to a position at once (world units).
---@param position Vector3|UnsafeVector3
function Avatar:SetPosition(position) end

--- Its heading in degrees about the vertical axis (drawing only; the body does not turn).
---@param degrees number
function Avatar:SetRotation(degrees) end

--- Sets its physical velocity, world units a second.
---@param velocity Vector3|UnsafeVector3
function Avatar:SetVelocity(velocity) end

--- Replaces the part of its velocity along direction with velocity (a jump: (0, 8, 0) along (0, 1, 0)).
---@param velocity Vector3|UnsafeVector3
---@param direction Vector3|UnsafeVector3
function Avatar:SetVelocityInDirection(velocity, direction) end

--- A viewpoint: position, orientation and projection (left-handed, y up). A plain value: the script owns each one it makes, and Graphics:SetCamera copies it into the manager. Near, far, field of view and aspect ratio take effect at the next Build call.
---
--- ```lua
--- local camera = Camera()
--- camera:SetAspectRatio(Graphics:GetAspectRatio())
--- camera:SetPosition(target)   -- the point it orbits
--- camera:BuildSpherical(8, yaw, 25, 0)
--- Graphics:SetCamera(camera)
--- ```
---@class Camera
---@overload fun(): Camera
Camera = {}

--- Moves the camera's position by an offset; takes effect at the next Build.
---@param offset Vector3|UnsafeVector3
function Camera:AddToPosition(offset) end

--- Places the eye at the camera's position, turned by Euler angles in degrees: x pitch, y yaw, z roll.
---@param x number
---@param y number
---@param z number
function Camera:BuildAngles(x, y, z) end

--- Places the eye at the camera's position looking along a direction (the up vector gives the roll); a direction along the up vector is refused and the camera left unchanged.
---@param direction Vector3|UnsafeVector3
function Camera:BuildDirectional(direction) end

--- As BuildDirectional with an orthographic projection showing width by height world units.
---@param direction Vector3|UnsafeVector3
---@param width number
---@param height number
function Camera:BuildDirectionalOrtho(direction, width, height) end

--- Places the eye on a sphere around the camera's position, looking at it.
---@param radius number distance from the position to the eye, world units.
---@param yaw number degrees around the y axis; 0 puts the eye at -z looking toward +z.
---@param pitch number degrees of elevation; positive looks down from above.
---@param roll number degrees, turned about the same axis as pitch (adds to it); usually 0.
function Camera:BuildSpherical(radius, yaw, pitch, roll) end

--- Distance to the far clipping plane.
---@return number
function Camera:GetFar() end

--- The previous frame's view rotation times the projection.
---@return Matrix
function Camera:GetLastViewProjRotationOnly() end

--- The previous frame's view rotation (kept for the manager's camera).
---@return Matrix
function Camera:GetLastViewRotationOnly() end

--- Distance to the near clipping plane.
---@return number
function Camera:GetNear() end

--- The camera's position: the eye for angle and directional cameras, the orbited point for a spherical one.
---@return Vector3
function Camera:GetPosition() end

--- The projection matrix of the last Build.
---@return Matrix
function Camera:GetProj() end

--- The world-to-view matrix of the last Build.
---@return Matrix
function Camera:GetView() end

--- View times projection: world to clip space.
---@return Matrix
function Camera:GetViewProj() end

--- The view rotation times the projection.
---@return Matrix
function Camera:GetViewProjRotationOnly() end

--- The view's rotation without its translation (for a sky box).
---@return Matrix
function Camera:GetViewRotationOnly() end

--- A direction given in view space (x right, y up, z forward) expressed in world space.
---@param direction Vector3|UnsafeVector3
---@return Vector3
function Camera:GetWorldDirection(direction) end

--- Unit vector the camera looks along, in world space.
---@return Vector3
function Camera:GetWorldForward() end

--- The eye point of the last Build.
---@return Vector3
function Camera:GetWorldPosition() end

--- Unit vector to the right of the view, in world space.
---@return Vector3
function Camera:GetWorldRight() end

--- Unit vector up in the view, in world space.
---@return Vector3
function Camera:GetWorldUp() end

--- Resets every setting to the defaults and builds the default projection.
function Camera:Initialize() end

--- Width over height of the view (use Graphics:GetAspectRatio()).
---@param ratio number
function Camera:SetAspectRatio(ratio) end

--- Vertical field of view in degrees (default 75).
---@param degrees number
function Camera:SetFOV(degrees) end

--- Distance to the far clipping plane, world units (default 1000).
---@param distance number
function Camera:SetFar(distance) end

--- Distance to the near clipping plane, world units (default 0.1).
---@param distance number
function Camera:SetNear(distance) end

--- Sets the camera's position: the eye for BuildAngles and BuildDirectional, the point a spherical camera orbits for BuildSpherical. Takes effect at the next Build.
---@param position Vector3|UnsafeVector3
function Camera:SetPosition(position) end

--- The up direction the directional builds keep (default 0, 1, 0).
---@param up Vector3|UnsafeVector3
function Camera:SetUpVector(up) end

--- One contact of a body in the last physics step (GetCollision); a plain value the script owns.
---@class CollisionEntry
---@field contact_normal PhysVector3 Unit normal of the contact (the same vector for both bodies).
---@field instance_id number Id of the other body.
---@field penetration_depth number How deep the bodies overlapped, world units.
---@field point_of_contact PhysVector3 The contact point in world space.
---@field relative_velocity PhysVector3 How fast the bodies closed in on each other, world units a second (zero when they were not closing).
CollisionEntry = {}

--- Base class of every component a game attaches to an Object (DisplayInfo, DynamicObject, Sound3D, Navigation, ...). It has no constructor or methods of its own. A component made with a constructor belongs to the script: delete it (GameObject:Destroy does) after taking it out of its object; deleting an Object leaves its components alone.
---@class Component
Component = {}

--- A shader constant value of one type (matrix, vector, number, boolean, integer or texture name); a plain value the script owns, copied by Graphics:SetConstant.
---@class Constant
---@overload fun(): Constant
Constant = {}

--- Makes it a boolean constant.
---@param value boolean
function Constant:SetBool(value) end

--- Makes it a number constant.
---@param value number
function Constant:SetFloat(value) end

--- Makes it an integer constant.
---@param value number
function Constant:SetInteger(value) end

--- Makes it a matrix constant.
---@param value Matrix|UnsafeMatrix
function Constant:SetMatrix(value) end

--- Makes it a texture constant naming a loaded texture or render target.
---@param texture_name string
function Constant:SetTexture(texture_name) end

--- Makes it a 2-vector constant.
---@param value Vector2|UnsafeVector2
function Constant:SetVector2(value) end

--- Makes it a 3-vector constant.
---@param value Vector3|UnsafeVector3
function Constant:SetVector3(value) end

--- Makes it a 4-vector constant.
---@param value Vector4|UnsafeVector4
function Constant:SetVector4(value) end

--- Base of the components that put an object on screen. Each registers in the scene when made and leaves it when deleted; 3D ones draw at the transform of the object's "Physics" component (add one, even DoNothing). Made and owned by scripts: delete it when the object goes (GameObject does).
---@class DisplayComponent : Component
DisplayComponent = {}

--- Scales the model uniformly (1 is its modelled size).
---@param scale number
function DisplayComponent:SetScale(scale) end

--- Shows or hides the component (hidden ones still exist and update).
---@param visible boolean
function DisplayComponent:SetVisibility(visible) end

--- Draws a static model at its object's physics transform with the display shader (technique DrawStatic).
---
--- ```lua
--- local box = GameObject("box")
--- AssetManager:Load("Model", "box.model", "box", true)
--- box:AddComponent(DoNothing(box.object, Vector3(0, 1, 0)), "Physics")
--- box:AddComponent(DisplayInfo(box.object, "box"), "Graphics")
--- ```
---@class DisplayInfo : DisplayComponent
---@overload fun(parent_object: Object, model: string): DisplayInfo
---@overload fun(parameters: {parent_object: Object, model: string}): DisplayInfo
DisplayInfo = {}

--- Draws another loaded model from now on.
---@param model string
function DisplayInfo:SetModel(model) end

--- A transform applied before the object's: a rotation (yaw, pitch, roll in radians, as x, y, z) and a translation in model units; fixes a model built facing another way or off its origin.
---@param yaw_pitch_roll Vector3|UnsafeVector3
---@param translation Vector3|UnsafeVector3
function DisplayInfo:SetPretransform(yaw_pitch_roll, translation) end

--- Scales the model uniformly (1 is its modelled size).
---@param scale number
function DisplayInfo:SetScale(scale) end

--- Shows or hides the component (hidden ones still exist and update).
---@param visible boolean
function DisplayInfo:SetVisibility(visible) end

--- Draws a skinned model posed by a tree of animation nodes, and carries other display components on its bones. The nodes it creates belong to it and are freed with it.
---
--- ```lua
--- local body = DisplayInfoAnimated(hero.object, "hero")
--- local walk = body:CreateAnimateAuto()
--- walk:SetAnimationName("Walk")
--- body:SetAnimation(walk)
--- ```
---@class DisplayInfoAnimated : DisplayComponent
---@overload fun(parent_object: Object, model: string): DisplayInfoAnimated
---@overload fun(parameters: {parent_object: Object, model: string}): DisplayInfoAnimated
DisplayInfoAnimated = {}

--- Carries another display component on a bone: it leaves the scene and is drawn with the bone's transform (times its pretransform).
---@param component DisplayComponent
---@param bone string a bone name of this model (an unknown one gives the first bone).
function DisplayInfoAnimated:AttachObject(component, bone) end

--- A node that plays one animation clip of the model.
---@return AN_AnimateAuto
function DisplayInfoAnimated:CreateAnimateAuto() end

--- A node that blends from one node to another over time.
---@return AN_BlendAuto
function DisplayInfoAnimated:CreateBlendAuto() end

--- A node that takes some bones' poses from an overlay node.
---@return AN_BoneReplace
function DisplayInfoAnimated:CreateBoneReplace() end

--- A node that takes some bones and all their children from an overlay node.
---@return AN_BoneReplaceRecurse
function DisplayInfoAnimated:CreateBoneReplaceRecurse() end

--- A node giving the bind pose.
---@return AN_Identity
function DisplayInfoAnimated:CreateIdentity() end

--- The current root node of the pose tree.
---@return AnimationNode
function DisplayInfoAnimated:GetAnimation() end

--- Takes an attached component off its bone and back into the scene.
---@param component DisplayComponent
function DisplayInfoAnimated:RemoveAttachment(component) end

--- Makes node the root of the pose tree; the previous root stays alive.
---@param node AnimationNode
function DisplayInfoAnimated:SetAnimation(node) end

--- Makes node the root of the pose tree and kills the previous root.
---@param node AnimationNode
function DisplayInfoAnimated:SetAnimationDeletePrevious(node) end

--- Draws another loaded model from now on.
---@param model string
function DisplayInfoAnimated:SetModel(model) end

--- A transform applied before the object's: a rotation (yaw, pitch, roll in radians, as x, y, z) and a translation in model units; fixes a model built facing another way or off its origin.
---@param yaw_pitch_roll Vector3|UnsafeVector3
---@param translation Vector3|UnsafeVector3
function DisplayInfoAnimated:SetPretransform(yaw_pitch_roll, translation) end

--- Draws this model's material texture named from with the texture named to.
---@param from string
---@param to string
function DisplayInfoAnimated:SetReplacementTexture(from, to) end

--- Scales the model uniformly (1 is its modelled size).
---@param scale number
function DisplayInfoAnimated:SetScale(scale) end

--- Shows or hides the component (hidden ones still exist and update).
---@param visible boolean
function DisplayInfoAnimated:SetVisibility(visible) end

--- A transform with no body: places objects that should be drawn (or heard) somewhere without taking part in physics. Made and owned by scripts.
---@class DoNothing : Component
---@overload fun(parent_object: Object): DoNothing
---@overload fun(parameters: {parent_object: Object}): DoNothing
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3): DoNothing
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3}): DoNothing
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, rotation: Vector3|UnsafeVector3): DoNothing
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, rotation: Vector3|UnsafeVector3}): DoNothing
DoNothing = {}

--- One contact of the last step.
---@param index number 0 to GetNumCollisions() - 1; one outside logs an error and gives an empty entry.
---@return CollisionEntry
function DoNothing:GetCollision(index) end

--- Unit vector of its local z axis in world space.
---@return Vector3
function DoNothing:GetForward() end

--- The body's id, as rays (RayQuery.instance_id) and collisions (CollisionEntry.instance_id) name it.
---@return number
function DoNothing:GetInstanceID() end

--- Always 0: it collides with nothing.
---@return number
function DoNothing:GetNumCollisions() end

--- Its position, world units.
---@return Vector3
function DoNothing:GetPosition() end

--- Unit vector of its local x axis in world space.
---@return Vector3
function DoNothing:GetRight() end

--- The body's world transform: rotation and, in the last row, its position.
---@return Matrix
function DoNothing:GetTransform() end

--- Unit vector of its local y axis in world space.
---@return Vector3
function DoNothing:GetUp() end

--- Always (0, 0, 0): the body does not move.
---@return Vector3
function DoNothing:GetVelocity() end

--- Moves it, world units.
---@param position Vector3|UnsafeVector3
function DoNothing:SetPosition(position) end

--- Turns it to Euler angles in radians (x, y, z).
---@param rotation Vector3|UnsafeVector3
function DoNothing:SetRotation(rotation) end

--- Takes the rotation and position of a matrix.
---@param transform Matrix|UnsafeMatrix
function DoNothing:SetTransform(transform) end

--- Takes only the position (last row) of a matrix.
---@param transform Matrix|UnsafeMatrix
function DoNothing:SetTransformPosOnly(transform) end

--- A box-shaped rigid body that falls, collides, bounces and turns. Made and owned by scripts: add it to its object under "Physics"; deleting it takes it out of the world.
---
--- ```lua
--- local crate = GameObject("crate")
--- crate:AddComponent(DynamicObject(crate.object, Vector3(0, 5, 0), Vector3(1, 1, 1)), "Physics")
--- ```
---@class DynamicObject : Component
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3): DynamicObject
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3}): DynamicObject
DynamicObject = {}

--- One contact of the last step.
---@param index number 0 to GetNumCollisions() - 1; one outside logs an error and gives an empty entry.
---@return CollisionEntry
function DynamicObject:GetCollision(index) end

--- The body's id, as rays (RayQuery.instance_id) and collisions (CollisionEntry.instance_id) name it.
---@return number
function DynamicObject:GetInstanceID() end

--- How many contacts the body had in the last physics step.
---@return number
function DynamicObject:GetNumCollisions() end

--- Its position in world units (the centre of the body).
---@return Vector3
function DynamicObject:GetPosition() end

--- The body's world transform: rotation and, in the last row, its position.
---@return Matrix
function DynamicObject:GetTransform() end

--- Its velocity in world units a second.
---@return Vector3
function DynamicObject:GetVelocity() end

--- Distance along a ray from origin to this body, world units; PHYSICS_NO_HIT when missed.
---@param origin Vector3|UnsafeVector3
---@param direction Vector3|UnsafeVector3 tested up to 1000 times its length.
---@return number
function DynamicObject:RayIntersect(origin, direction) end

--- Holds the body still (no velocity, not hit by rays) while true.
---@param locked boolean
function DynamicObject:SetLockedMode(locked) end

--- Turns the body to Euler angles in radians (x, then y, then z).
---@param angles Vector3|UnsafeVector3
function DynamicObject:SetOrientation(angles) end

--- Moves the body to a position at once (world units).
---@param position Vector3|UnsafeVector3
function DynamicObject:SetPosition(position) end

--- Sets its velocity, world units a second.
---@param velocity Vector3|UnsafeVector3
function DynamicObject:SetVelocity(velocity) end

--- A script object holding an engine Object (`object`) and its components (`components`, by type name). Its Update runs every frame; Delete defers the destruction to the end of the frame, so no update of the same frame meets a destroyed object. Derive game classes from it with Class(GameObject).
---
--- ```lua
--- local crate = GameObject("crate")
--- crate:AddComponent(DynamicObject(crate.object, Vector3(0, 5, 0), Vector3(1, 1, 1)), "Physics")
--- function crate:Update() end
--- ```
---@class GameObject
---@field components table Its components by type name, as AddComponent stored them.
---@field name string The label given to the constructor.
---@field object Object The engine Object its components are attached to; nil once destroyed.
---@overload fun(name?: string): GameObject
GameObject = {}

--- Attaches a component under a manager's name ("Graphics", "Physics", "AI", "Audio"); the game object deletes it with itself.
---@param component Component
---@param typeName string
function GameObject:AddComponent(component, typeName) end

--- Stops the updates now and destroys the components and the Object at the end of the frame; a second call does nothing.
function GameObject:Delete() end

--- Deletes the components the script owns and the Object at once; Delete calls it at the end of the frame.
function GameObject:Destroy() end

--- The component in the slot of that manager's name (an empty component when there is none).
---@param typeName string
---@return Component
function GameObject:Get(typeName) end

--- True when a component is attached under that manager's name.
---@param typeName string
---@return boolean
function GameObject:Has(typeName) end

--- True once the object has been destroyed at the end of a frame.
---@return boolean
function GameObject:IsDeleted() end

--- Called every frame while the object lives; replace it in a derived class or an instance.
function GameObject:Update() end

--- The graphics manager: the device, the named resources (meshes, shaders, textures, render and depth targets), the camera and the frame. A game's pipeline script drives it from SetupPipeline and GraphicsUpdate. Its one object is the global `Graphics`, owned by the engine.
---
--- ```lua
--- Graphics:SetRenderTarget("back_buffer", 0)
--- Graphics:SetDepthTarget("back_buffer")
--- Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0.2, 0.3, 0.4), 1.0, 0)
--- Graphics:DrawScene(Engine:GetFrameTime(), true)
--- ```
---@class GraphicsManager
GraphicsManager = {}

--- Creates a depth target of a fixed size in pixels.
---@param name string
---@param width number
---@param height number
---@param format number D3DFMT_D24S8 and the like.
function GraphicsManager:AddFixedDepthTarget(name, width, height, format) end

--- Creates a render target of a fixed size in pixels.
---@param name string
---@param width number
---@param height number
---@param format number a D3DFMT_ code such as D3DFMT_A8R8G8B8.
function GraphicsManager:AddFixedRenderTarget(name, width, height, format) end

--- Creates a depth target sized relative to the back buffer.
---@param name string
---@param width_ratio number
---@param height_ratio number
---@param format number
function GraphicsManager:AddScreenDepthTarget(name, width_ratio, height_ratio, format) end

--- Creates a render target sized relative to the back buffer (1, 1 is the same size), resized with it.
---@param name string
---@param width_ratio number
---@param height_ratio number
---@param format number
function GraphicsManager:AddScreenRenderTarget(name, width_ratio, height_ratio, format) end

--- Opens a named marker that graphics debuggers show around the calls until EndEvent.
---@param name string
function GraphicsManager:BeginEvent(name) end

--- Clears the bound render and depth targets.
---@param flags number sum of D3DCLEAR_TARGET, D3DCLEAR_ZBUFFER, D3DCLEAR_STENCIL.
---@param color number packed ARGB, see ARGB().
---@param z number depth to clear to, 0 to 1 (1 is far).
---@param stencil number 0 to 255.
function GraphicsManager:Clear(flags, color, z, stencil) end

--- Queues a debug box (drawn while debug drawing is on, F1).
---@param code number lifetime: 0 this frame only, 1 to 63 that many seconds, 64 or more practically forever.
---@param colour number packed ARGB.
---@param rotation Matrix|UnsafeMatrix
---@param centre Vector3|UnsafeVector3
---@param dimensions Vector3|UnsafeVector3 full edge lengths in world units.
function GraphicsManager:DebugDrawBox(code, colour, rotation, centre, dimensions) end

--- Queues a debug cone standing on position along the rotated y axis.
---@param code number
---@param colour number
---@param rotation Matrix|UnsafeMatrix
---@param position Vector3|UnsafeVector3
---@param radius number
---@param height number
function GraphicsManager:DebugDrawCone(code, colour, rotation, position, radius, height) end

--- Queues a debug line between two world points.
---@param code number
---@param colour number
---@param start Vector3|UnsafeVector3
---@param finish Vector3|UnsafeVector3
function GraphicsManager:DebugDrawLine(code, colour, start, finish) end

--- Queues a debug point that keeps its size on screen.
---@param code number
---@param colour number
---@param x number
---@param y number
---@param z number
---@param size number
function GraphicsManager:DebugDrawPoint(code, colour, x, y, z, size) end

--- Queues a debug sphere turned by a rotation matrix.
---@param code number
---@param colour number
---@param rotation Matrix|UnsafeMatrix
---@param centre Vector3|UnsafeVector3
---@param radius number
function GraphicsManager:DebugDrawRotatedSphere(code, colour, rotation, centre, radius) end

--- Queues debug text at a pixel position (0, 0 the top left corner, y downward).
---@param code number
---@param colour number
---@param x number
---@param y number
---@param text string
function GraphicsManager:DebugDrawScreenText(code, colour, x, y, text) end

--- Queues a debug sphere at a world point.
---@param code number
---@param colour number
---@param x number
---@param y number
---@param z number
---@param radius number
function GraphicsManager:DebugDrawSphere(code, colour, x, y, z, radius) end

--- Queues debug text in a chosen font.
---@param code number
---@param colour number
---@param position Vector3|UnsafeVector3 pixels (x, y) when screen is 1, else a world point.
---@param face string a font name such as "Arial".
---@param size number height in pixels.
---@param scale number
---@param flags number unused, pass 0.
---@param screen number
---@param text string
function GraphicsManager:DebugDrawText(code, colour, position, face, size, scale, flags, screen, text) end

--- Queues a filled debug triangle.
---@param code number
---@param colour number
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@param c Vector3|UnsafeVector3
function GraphicsManager:DebugDrawTriangle(code, colour, a, b, c) end

--- Queues a debug arrow from origin along vector.
---@param code number
---@param colour number
---@param origin Vector3|UnsafeVector3
---@param vector Vector3|UnsafeVector3
function GraphicsManager:DebugDrawVector(code, colour, origin, vector) end

--- Queues debug text at the screen position of a world point.
---@param code number
---@param colour number
---@param position Vector3|UnsafeVector3
---@param text string
function GraphicsManager:DebugDrawWorldText(code, colour, position, text) end

--- Draws every subset of the current mesh with the current shader, technique and constants.
function GraphicsManager:Draw() end

--- Draws every display component (sorted by layer) and the particle systems, advancing animations and particles.
---@param time_step number seconds to advance, usually Engine:GetFrameTime().
---@param keep_last boolean false in the drawing that should remember this frame's world matrices (motion blur) and free finished animation nodes.
function GraphicsManager:DrawScene(time_step, keep_last) end

--- Draws one subset of the current mesh.
---@param index number from 0; one outside the mesh logs an error.
function GraphicsManager:DrawSubset(index) end

--- Hands the camera to the keyboard and mouse (W, A, S, D, R, F move, left mouse drag turns, shift is faster) or gives it back.
---@param enabled boolean
function GraphicsManager:EnableDebugCamera(enabled) end

--- Closes the innermost marker BeginEvent opened.
function GraphicsManager:EndEvent() end

--- Back-buffer width divided by its height.
---@return number
function GraphicsManager:GetAspectRatio() end

--- The manager's camera itself (a reference, not a copy): changes to it take effect at its next Build.
---@return Camera
function GraphicsManager:GetCamera() end

--- The direction the camera looks along (unit length, world space).
---@return Vector3
function GraphicsManager:GetCameraLook() end

--- The camera's position (the point a spherical camera orbits).
---@return Vector3
function GraphicsManager:GetCameraPosition() end

--- The pending constant stored under a semantic.
---@param name string
---@return Constant
function GraphicsManager:GetConstant(name) end

--- Height of the primary screen in pixels.
---@return number
function GraphicsManager:GetDesktopHeight() end

--- Width of the primary screen in pixels.
---@return number
function GraphicsManager:GetDesktopWidth() end

--- Back-buffer height in pixels.
---@return number
function GraphicsManager:GetHeight() end

--- Back-buffer width in pixels.
---@return number
function GraphicsManager:GetWidth() end

--- True while the window is fullscreen.
---@return boolean
function GraphicsManager:IsFullscreen() end

--- Saves the last presented frame as a PNG file.
---@param path string relative to game/bin (folders are made).
---@return boolean # false when the file could not be written (logged).
function GraphicsManager:SaveScreenshot(path) end

--- Poses the current skinned mesh with an animation node tree advanced by time seconds; logs an error for no mesh or a mesh without skeleton.
---@param node AnimationNode
---@param time number
function GraphicsManager:SetAnimation(node, time) end

--- Copies the current mesh's skinning matrices (after SetAnimation) into the shader constant of that name.
---@param constant_name string
function GraphicsManager:SetBoneMatrixArray(constant_name) end

--- Stores a boolean for the shader parameter with that semantic.
---@param name string
---@param value boolean
function GraphicsManager:SetBoolConstant(name, value) end

--- Copies a camera into the manager: its view and projection are used from now on.
---
--- ```lua
--- local camera = Camera()
--- camera:SetPosition(Vector3(0, 1, 0))
--- camera:BuildSpherical(10, 45, 20, 0)
--- Graphics:SetCamera(camera)
--- ```
---@param camera Camera
function GraphicsManager:SetCamera(camera) end

--- Stores a copy of a Constant under a shader semantic; shaders read it when they begin.
---@param name string
---@param constant Constant
function GraphicsManager:SetConstant(name, constant) end

--- Uses a depth target ("back_buffer" for the window's) from now on; an unknown name logs an error.
---@param name string
function GraphicsManager:SetDepthTarget(name) end

--- Switches between windowed and fullscreen and sets the back-buffer size in pixels; the device is reset.
---@param fullscreen boolean
---@param width number
---@param height number
function GraphicsManager:SetDisplayMode(fullscreen, width, height) end

--- Names the shader the display components draw with (techniques DrawStatic, DrawSkinned, DrawSprite).
---@param name string
function GraphicsManager:SetDisplayShader(name) end

--- Stores a number for the shader parameter with that semantic.
---@param name string
---@param value number
function GraphicsManager:SetFloatConstant(name, value) end

--- Stores an integer for the shader parameter with that semantic.
---@param name string
---@param value number
function GraphicsManager:SetIntegerConstant(name, value) end

--- Stores a matrix for the shader parameter with that semantic (such as "WORLD_MATRIX").
---@param name string
---@param value Matrix|UnsafeMatrix
function GraphicsManager:SetMatrixConstant(name, value) end

--- Makes a loaded model (or "screen_quad", the full-screen quad) current for Draw, without its materials; an unknown name logs "Graphics error: Attempt to set unknown mesh '...'."
---@param name string
function GraphicsManager:SetMesh(name) end

--- As SetMesh, but Draw also sets each subset's material textures as constants named prefix followed by the material's semantic.
---@param name string
---@param prefix string
function GraphicsManager:SetMeshWithMaterials(name, prefix) end

--- Draws into a render target from now on.
---@param name string "back_buffer" for the window, or a target the pipeline added.
---@param index number colour slot, 0 to 3.
function GraphicsManager:SetRenderTarget(name, index) end

--- While set, a material texture named from is drawn with the texture named to.
---@param from string
---@param to string
function GraphicsManager:SetReplacementTexture(from, to) end

--- Makes a loaded shader current for Draw.
---@param name string the name given to AssetManager:Load("Shader", ...). An unknown name logs "Graphics error: Unknown shader '...' was used." and keeps the current one.
function GraphicsManager:SetShader(name) end

--- Selects a technique of the current shader; without a current shader logs "Graphics error: Attempt to set technique '...' on invalid shader."
---@param name string
function GraphicsManager:SetTechnique(name) end

--- Binds a loaded texture or a render target to the shader parameter with that semantic (such as "DIFFUSE_TEXTURE"); an unknown texture logs an error when the shader begins.
---@param name string
---@param texture_name string
function GraphicsManager:SetTextureConstant(name, texture_name) end

--- Stores a 2-vector for the shader parameter with that semantic.
---@param name string
---@param value Vector2|UnsafeVector2
function GraphicsManager:SetVector2Constant(name, value) end

--- Stores a 3-vector for the shader parameter with that semantic.
---@param name string
---@param value Vector3|UnsafeVector3
function GraphicsManager:SetVector3Constant(name, value) end

--- Stores a 4-vector for the shader parameter with that semantic ("SPRITE_COLOR" takes r, g, b, a in 0..1).
---@param name string
---@param value Vector4|UnsafeVector4
function GraphicsManager:SetVector4Constant(name, value) end

--- Draws without a depth buffer.
function GraphicsManager:UnsetDepthTarget() end

--- Binds nothing to a colour slot (1 to 3; slot 0 keeps a target).
---@param index number
function GraphicsManager:UnsetRenderTarget(index) end

--- Ends the texture replacement.
function GraphicsManager:UnsetReplacementTexture() end

--- Keyboard, mouse, joystick and game pads, sampled once a frame before the scripts run. Key codes are the values of the Keys table, mouse buttons of MouseButtons, pad buttons of PadButtons. Its one object is the global `Input`, owned by the engine.
---
--- ```lua
--- if Input:IsKeyPressed(Keys.W) then position.z = position.z + speed * Engine:GetFrameTime() end
--- if Input:IsKeyTriggered(Keys.Space) then Jump() end
--- ```
---@class InputManager
InputManager = {}

--- Rumbles a pad: the strongest effect at a time wins.
---@param pad number
---@param left number low-frequency motor strength, 0 to 1.
---@param right number high-frequency motor strength, 0 to 1.
---@param duration number seconds at full strength.
---@param fade number seconds to fade out after.
function InputManager:AddVibration(pad, left, right, duration, fade) end

--- Forgets every held key and button (as when the window loses focus).
function InputManager:ClearInput() end

--- The lowest joystick button held down, or -1.
---@return number
function InputManager:GetCurrentJoyPressed() end

--- The lowest key code held down, or -1 for none (or while paused).
---@return number
function InputManager:GetCurrentKeyPressed() end

--- The lowest mouse button held down, or -1.
---@return number
function InputManager:GetCurrentMousePressed() end

--- Joystick rotation axis, -1 to 1.
---@return number
function InputManager:GetJoyWAxis() end

--- Joystick x axis, -1 to 1.
---@return number
function InputManager:GetJoyXAxis() end

--- Joystick y axis, -1 to 1.
---@return number
function InputManager:GetJoyYAxis() end

--- Joystick z axis, -1 to 1.
---@return number
function InputManager:GetJoyZAxis() end

--- Pad's left stick across, -1 (left) to 1 (right).
---@param pad number
---@return number
function InputManager:GetLeftStickDeltaX(pad) end

--- Pad's left stick up and down, -1 (down) to 1 (up).
---@param pad number
---@return number
function InputManager:GetLeftStickDeltaY(pad) end

--- Mouse movement to the right since the last sample, in mouse counts (about pixels).
---@return number
function InputManager:GetMouseDeltaX() end

--- Mouse movement downward since the last sample, in mouse counts.
---@return number
function InputManager:GetMouseDeltaY() end

--- Wheel movement since the last sample (positive away from the user).
---@return number
function InputManager:GetMouseDeltaZ() end

--- The cursor in window pixels from the window's top-left corner (x right, y down), as a Vector2, as of this frame's input sample; not held back by PauseInputUntilKeyTriggered.
---@return Vector2
function InputManager:GetMousePosition() end

--- Pad's right stick across, -1 to 1.
---@param pad number
---@return number
function InputManager:GetRightStickDeltaX(pad) end

--- Pad's right stick up and down, -1 to 1.
---@param pad number
---@return number
function InputManager:GetRightStickDeltaY(pad) end

--- The key-down codes received this frame, one character each (backspace, enter, ...).
---@return string
function InputManager:GetSpecialCharacters() end

--- The printable characters typed this frame, as text.
---@return string
function InputManager:GetWrittenText() end

--- True when the pad is connected.
---@param pad number
---@return boolean
function InputManager:IsControllerActive(pad) end

--- True while a pad button is held.
---@param pad number 0 to 3 (only pad 0 is read).
---@param button number a PadButtons code; the triggers count past a third of their travel.
---@return boolean
function InputManager:IsControllerPressed(pad, button) end

--- True in the frame a pad button came up.
---@param pad number
---@param button number
---@return boolean
function InputManager:IsControllerReleased(pad, button) end

--- True in the frame a pad button went down.
---@param pad number
---@param button number
---@return boolean
function InputManager:IsControllerTriggered(pad, button) end

--- True while a joystick button is held.
---@param button number 0 to 127.
---@return boolean
function InputManager:IsJoyPressed(button) end

--- True in the frame a joystick button came up.
---@param button number
---@return boolean
function InputManager:IsJoyReleased(button) end

--- True in the frame a joystick button went down.
---@param button number
---@return boolean
function InputManager:IsJoyTriggered(button) end

--- True while a key is held.
---@param key number a Keys code such as Keys.W.
---@return boolean # false while input is paused.
function InputManager:IsKeyPressed(key) end

--- As IsKeyPressed, also while input is paused.
---@param key number
---@return boolean
function InputManager:IsKeyPressedBypass(key) end

--- True in the frame a key came up.
---@param key number
---@return boolean
function InputManager:IsKeyReleased(key) end

--- True in the frame a key went down.
---@param key number
---@return boolean
function InputManager:IsKeyTriggered(key) end

--- As IsKeyTriggered, also while input is paused.
---@param key number
---@return boolean
function InputManager:IsKeyTriggeredBypass(key) end

--- True while a mouse button is held.
---@param button number a MouseButtons code, 0 to 3.
---@return boolean
function InputManager:IsMousePressed(button) end

--- True in the frame a mouse button came up.
---@param button number
---@return boolean
function InputManager:IsMouseReleased(button) end

--- True in the frame a mouse button went down.
---@param button number
---@return boolean
function InputManager:IsMouseTriggered(button) end

--- Makes every query answer nothing pressed until key goes down (the Bypass queries still answer).
---@param key number
function InputManager:PauseInputUntilKeyTriggered(key) end

--- Samples every device again now (the engine does this once a frame).
function InputManager:UpdateInput() end

--- The engine itself: frame timing, the speed of game time and the end of the run. Its one object is the global `Engine`; the engine owns it and it lives as long as the process runs scripts.
---@class MainEngine
MainEngine = {}

--- Stops in the debugger when one is attached to the process; otherwise does nothing.
function MainEngine:Break() end

--- Ends the run: the current frame completes, then the engine shuts down.
function MainEngine:Exit() end

--- Frames per second, measured from the last frame's true length (not averaged).
---@return number
function MainEngine:GetFPS() end

--- Length of the last frame in seconds of game time: its true length times the speed scale. Move things by speed * Engine:GetFrameTime() so they keep their pace at any frame rate.
---
--- ```lua
--- local step = Engine:GetFrameTime()
--- position.x = position.x + speed * step
--- ```
---@return number
function MainEngine:GetFrameTime() end

--- The folder the game writes in (screenshots, relative files, saves), an absolute path ending in '/': the game's bin/ when run from its folder, ~/.local/share/NAME/bin/ when installed from a package; empty when the working folder cannot be read.
---
--- ```lua
--- local file = io.open(Engine:GetSaveFolder() .. "progress.txt", "w")
--- ```
---@return string
function MainEngine:GetSaveFolder() end

--- Seconds of game time since the first frame (the sum of every frame time).
---@return number
function MainEngine:GetTotalTime() end

--- Length of the last frame in real seconds, before the speed scale.
---@return number
function MainEngine:GetTrueFrameTime() end

--- Ends the run, the same as Exit.
function MainEngine:Quit() end

--- Sets how fast game time runs against real time: 1 is normal, 0.5 half speed, 0 stops frame times (and so physics and animation).
---@param scale number factor on every frame time from now on, 0 or more.
function MainEngine:SetSpeedScale(scale) end

--- Blocks the main thread (everything: drawing, input, scripts) for a while.
---@param milliseconds number 0 to 10000; a value outside raises an argument error.
function MainEngine:Sleep(milliseconds) end

--- A 4x4 transform for row vectors (translation in the last row), as the engine's transforms return it. A plain value the script owns. a * b is the transform a followed by b.
---@class Matrix
---@overload fun(): Matrix
---@overload fun(rhs: Matrix|UnsafeMatrix): Matrix
---@overload fun(parameters: {rhs: Matrix|UnsafeMatrix}): Matrix
Matrix = {}

--- A walker: plans a path over the navigation mesh to the best Target and gives the next point to steer to. Made and owned by scripts; add it under "AI" and move the object toward Navigate's point.
---
--- ```lua
--- local walker = Navigation(npc.object)
--- walker:SetWidth(0.5)
--- npc:AddComponent(walker, "AI")
--- local goal = walker:Navigate()   -- each frame: steer the body toward goal
--- ```
---@class Navigation : Component
---@overload fun(parent_object: Object): Navigation
---@overload fun(parameters: {parent_object: Object}): Navigation
Navigation = {}

--- The component's id.
---@return number
function Navigation:GetID() end

--- Id of the target it is heading for (1 when there is none).
---@return number
function Navigation:GetTargetID() end

--- The point to steer to now: about one unit ahead toward the next waypoint, with a little wander; the waypoint itself when off the mesh.
---@return Vector3
function Navigation:Navigate() end

--- Distance kept from the edges of the gaps it passes, world units (about its radius).
---@param width number
function Navigation:SetWidth(width) end

--- A UDP endpoint: listens on a port, connects to peers, sends byte strings (usually from Serialize) and queues what arrives, to be polled after each Update. Made and owned by scripts; deleting it closes its socket. Messages stay silent unless SetDebugMode raises them (and Network:SetTextCallback sends them to the log).
---
--- ```lua
--- local node = NetworkNode(0x4E494D42, 5, "server")
--- node:Listen(27015)
--- AddUpdateFunction("Net", function()
---   node:Update()
---   while node:HasData() do print(Deserialize(node:ReadData())) end
--- end)
--- ```
---@class NetworkNode
---@overload fun(program_id: number, connection_timeout: number, debug_name: string): NetworkNode
---@overload fun(parameters: {program_id: number, connection_timeout: number, debug_name: string}): NetworkNode
NetworkNode = {}

--- Starts connecting to a peer (a connection shows in HasNewConnection once it answers).
---@param host string dotted address or host name; an invalid one is reported and ignored.
---@param port number 1 to 65535.
function NetworkNode:Connect(host, port) end

--- Stops listening (connections stay until they time out).
function NetworkNode:Disconnect() end

--- Address of the next new connection; 0 when there is none.
---@return number
function NetworkNode:GetNextConnectionIP() end

--- Port of the next new connection; 0 when there is none.
---@return number
function NetworkNode:GetNextConnectionPort() end

--- Sender address of the oldest received data; 0 when there is none.
---@return number
function NetworkNode:GetNextDataIP() end

--- Sender port of the oldest received data; 0 when there is none.
---@return number
function NetworkNode:GetNextDataPort() end

--- Address of the next disconnection; 0 when there is none.
---@return number
function NetworkNode:GetNextDisconnectionIP() end

--- Port of the next disconnection; 0 when there is none.
---@return number
function NetworkNode:GetNextDisconnectionPort() end

--- True while received data waits to be read.
---@return boolean
function NetworkNode:HasData() end

--- True while the new-connection queue holds a peer.
---@return boolean
function NetworkNode:HasNewConnection() end

--- True while the disconnection queue holds a peer.
---@return boolean
function NetworkNode:HasNewDisconnection() end

--- True while it neither listens nor has a connected peer.
---@return boolean
function NetworkNode:IsClosed() end

--- True while at least one peer is connected.
---@return boolean
function NetworkNode:IsConnected() end

--- True between a successful Listen and Disconnect.
---@return boolean
function NetworkNode:IsListening() end

--- Accepts connections and data on a local port.
---@param port number
---@return boolean # false when the port cannot be bound.
function NetworkNode:Listen(port) end

--- Removes the next new connection from its queue.
function NetworkNode:PopNextConnection() end

--- Removes the next disconnection from its queue.
function NetworkNode:PopNextDisconnection() end

--- Takes the oldest received data (a byte string); with none, reports an error and gives "".
---@return string
function NetworkNode:ReadData() end

--- Sends data to every machine on the local network at a port, without a connection.
---@param port number
---@param data string
---@param size number
function NetworkNode:SendBroadcast(port, data, size) end

--- Queues data for one connected peer (sent at the next Update).
---@param address number
---@param port number
---@param data string a byte string, under 1024 bytes.
---@param size number how many bytes of data to send (#data).
---@param flags number NetworkSendFlags bits, 0 for none.
function NetworkNode:SendTo(address, port, data, size, flags) end

--- Queues data for every connected peer.
---@param data string
---@param size number
---@param flags number
function NetworkNode:SendToAll(data, size, flags) end

--- Queues data for every connected peer but one.
---@param address number
---@param port number
---@param data string
---@param size number
---@param flags number
function NetworkNode:SendToAllExcept(address, port, data, size, flags) end

--- Sends data to an address without a connection.
---@param address number
---@param port number
---@param data string
---@param size number
function NetworkNode:SendToRaw(address, port, data, size) end

--- Message verbosity: NetworkDebugMode.Quiet (1, the default), Errors (2) or Traces (4).
---@param level number
function NetworkNode:SetDebugMode(level) end

--- Changes the program id datagrams must carry.
---@param program_id number
function NetworkNode:SetProgramID(program_id) end

--- Recorded updates one Update replays; 0 pauses the playback.
---@param count number
function NetworkNode:SetSimulationsPerFrame(count) end

--- Seconds of silence after which a peer is dropped.
---@param seconds number
function NetworkNode:SetTimeoutTime(seconds) end

--- Replays a recorded file as if the traffic arrived again.
---@param file string
function NetworkNode:SimulateFromFile(file) end

--- Sends what was queued, receives what arrived (filling the connection, disconnection and data queues) and keeps connections alive; call it once a frame.
function NetworkNode:Update() end

--- Writes the oldest received data packet into a file of its own (it stays queued).
---@param file string
function NetworkNode:WritePacketToFile(file) end

--- Records every connection, disconnection and datagram it receives into a file, to replay later.
---@param file string
function NetworkNode:WriteSimulationToFile(file) end

--- Dotted-decimal text of an address, such as "127.0.0.1".
---@param address number
---@return string
function NetworkNode.IPToString(address) end

--- The networking manager; its one object is the global `Network`, owned by the engine.
---@class Networking
Networking = {}

--- Sends a node's messages to the engine log instead of the console.
---@param node NetworkNode
function Networking:SetTextCallback(node) end

--- A game object: one slot per component type, named after the managers ("Graphics", "Physics", "AI", "Audio", ...). Components find their siblings through it (a display component draws where the object's "Physics" component is). Made and owned by scripts; it dies with delete(object) or the collector, and never deletes its components. GameObject wraps one with deferred deletion.
---
--- ```lua
--- local object = Object()
--- local body = DynamicObject(object, Vector3(0, 5, 0), Vector3(1, 1, 1))
--- object:AddComponent(body, "Physics")
--- ```
---@class Object
---@overload fun(): Object
Object = {}

--- Puts a component in the slot of a manager's name, replacing what was there without notice; an unknown name changes nothing.
---@param component Component a component made with this object as its parent_object.
---@param type_name string "Graphics" for display components, "Physics" for bodies, "AI" for navigation, "Audio" for Sound3D.
function Object:AddComponent(component, type_name) end

--- The component in a slot.
---@param type_name string a manager's name, such as "Graphics" or "Physics".
---@return Component # the component, or an empty component when the slot is empty or the name unknown.
function Object:Get(type_name) end

--- True when the slot of that manager's name holds a component; false for an unknown name.
---@param type_name string
---@return boolean
function Object:Has(type_name) end

--- A Target that also cuts its rectangular footprint out of the navigation mesh when made, so walkers go around it. Made and owned by scripts.
---@class Obstacle : Target
---@overload fun(parent_object: Object, orientation: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3): Obstacle
---@overload fun(parameters: {parent_object: Object, orientation: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3}): Obstacle
Obstacle = {}

--- The component's id, as Navigation:GetTargetID names targets.
---@return number
function Obstacle:GetID() end

--- Whether nearer walkers score the target higher (default true).
---@param consider boolean
function Obstacle:consider_distance(consider) end

--- Distance, world units, at which the distance lowers the score to 0 (default 40).
---@param distance number
function Obstacle:set_maximum_distance(distance) end

--- Base score of the target: walkers head for the highest score (default 1; negative is never chosen).
---@param priority number
function Obstacle:set_priority(priority) end

--- One particle's state, to emit with ParticleSystem:CreateParticle. A plain value the script owns.
---@class Particle
---@field angle number Rotation in radians.
---@field angular_velocity number Radians a second.
---@field fadeout number Seconds over which it fades before its life ends.
---@field life number Seconds left before it disappears.
---@field position Vector3 Where it is, world units.
---@field size number Its size as the particle shader draws it.
---@field velocity Vector3 World units a second.
---@overload fun(): Particle
Particle = {}

--- A pool of particles with a fixed capacity, one texture and blend mode, drawn by Graphics:DrawScene with the shader loaded as "particle_system". Made and owned by scripts; it stops drawing when deleted.
---
--- ```lua
--- local sparks = ParticleSystem(500, "spark")
--- sparks:Generate(20, 1, 3, 0.5, 1, 0.1, 0.2, position, Vector3(0, 1, 0), 0.3)
--- ```
---@class ParticleSystem
---@overload fun(max_particles: number, texture: string): ParticleSystem
---@overload fun(parameters: {max_particles: number, texture: string}): ParticleSystem
ParticleSystem = {}

--- Adds a copy of one particle unless the system is full.
---@param particle Particle
function ParticleSystem:CreateParticle(particle) end

--- Emits a burst of particles in a cone.
---@param count number particles to emit; those past the capacity are dropped.
---@param min_speed number world units a second.
---@param max_speed number
---@param min_life number seconds.
---@param max_life number
---@param min_size number particle size.
---@param max_size number
---@param position Vector3|UnsafeVector3 where they start.
---@param direction Vector3|UnsafeVector3 axis of the cone.
---@param spread number 0 a thin jet along direction to 1 every direction.
function ParticleSystem:Generate(count, min_speed, max_speed, min_life, max_life, min_size, max_size, position, direction, spread) end

--- As Generate, with particles that do not spin.
---@param count number
---@param min_speed number
---@param max_speed number
---@param min_life number
---@param max_life number
---@param min_size number
---@param max_size number
---@param position Vector3|UnsafeVector3
---@param direction Vector3|UnsafeVector3
---@param spread number
function ParticleSystem:GenerateNoRotation(count, min_speed, max_speed, min_life, max_life, min_size, max_size, position, direction, spread) end

--- Emits particles along a line from start to finish in random directions.
---@param density number particles per world unit of length.
---@param min_speed number
---@param max_speed number
---@param min_life number
---@param max_life number
---@param min_size number
---@param max_size number
---@param start Vector3|UnsafeVector3
---@param finish Vector3|UnsafeVector3
function ParticleSystem:GenerateSegment(density, min_speed, max_speed, min_life, max_life, min_size, max_size, start, finish) end

--- Particles alive now.
---@return number
function ParticleSystem:GetNumParticles() end

--- Pixels with less alpha are not drawn (default 0.1).
---@param cutoff number
function ParticleSystem:SetAlphaCutoff(cutoff) end

--- Blend state codes (Direct3D numbering: operation 1 add; source 5 source alpha; destination 6 inverse source alpha, 2 one for additive glow) and whether particles write depth.
---@param operation number
---@param source number
---@param destination number
---@param depth_write boolean
function ParticleSystem:SetBlendMode(operation, source, destination, depth_write) end

--- Air drag slowing each particle (0, the default, is none).
---@param drag number
function ParticleSystem:SetDrag(drag) end

--- Acceleration on every particle, world units a second squared (default 0, -9.81, 0).
---@param gravity Vector3|UnsafeVector3
function ParticleSystem:SetGravity(gravity) end

--- Draws with another loaded texture.
---@param texture string
function ParticleSystem:SetParticleTexture(texture) end

--- Random wander added to the motion (default 0).
---@param randomness number
function ParticleSystem:SetRandomness(randomness) end

--- The physics library's 2-vector; Vector2, Vector3 and Vector4 convert to it (x, y).
---@class PhysVector2
---@field x number x component.
---@field y number y component.
---@overload fun(): PhysVector2
---@overload fun(x: number, y: number): PhysVector2
---@overload fun(parameters: {x: number, y: number}): PhysVector2
PhysVector2 = {}

--- The physics library's 3-vector, as CollisionEntry members give it; Vector2, Vector3 and Vector4 convert to it.
---@class PhysVector3
---@field x number x component.
---@field y number y component (up).
---@field z number z component.
---@overload fun(): PhysVector3
---@overload fun(x: number, y: number, z: number): PhysVector3
---@overload fun(parameters: {x: number, y: number, z: number}): PhysVector3
PhysVector3 = {}

--- The physics library's 4-vector; Vector2, Vector3 and Vector4 convert to it, missing components 0.
---@class PhysVector4
---@field w number w component.
---@field x number x component.
---@field y number y component.
---@field z number z component.
---@overload fun(): PhysVector4
---@overload fun(x: number, y: number, z: number, w: number): PhysVector4
---@overload fun(parameters: {x: number, y: number, z: number, w: number}): PhysVector4
PhysVector4 = {}

--- The physics world: rigid bodies and characters made as components, stepped every frame with gravity (-20 units per second squared along y), and ray queries. Its one object is the global `Physics`, owned by the engine. Bodies are the components DynamicObject, StaticObject, StaticMesh, Avatar and DoNothing; add one to an object under "Physics".
---@class PhysicsManager
PhysicsManager = {}

--- Lets bodies at rest sleep (not simulated until touched) when true; false wakes every body.
---@param enabled boolean
function PhysicsManager:SetSleeping(enabled) end

--- Casts a ray and reports the nearest body hit (ties go to the smaller id).
---
--- ```lua
--- local hit = Physics:ShootRay(Vector3(0, 10, 0), Vector3(0, -1, 0))
--- if hit.collided then print(hit.distance, hit.instance_id) end
--- ```
---@param origin Vector3|UnsafeVector3 start, world units.
---@param direction Vector3|UnsafeVector3 need not be unit length; the ray is tested up to 1000 times its length.
---@return RayQuery
function PhysicsManager:ShootRay(origin, direction) end

--- As ShootRay, passing through the body whose instance id is ignored_id (usually the caster's own).
---@param origin Vector3|UnsafeVector3
---@param direction Vector3|UnsafeVector3
---@param ignored_id number
---@return RayQuery
function PhysicsManager:ShootRayIgnoreID(origin, direction, ignored_id) end

--- The answer of a ray query; a plain value the script owns.
---@class RayQuery
---@field collided boolean True when a body was hit.
---@field distance number Distance from the origin to the hit, world units; PHYSICS_NO_HIT (the largest float) on a miss.
---@field instance_id number Id of the body hit (GetInstanceID of its component); meaningless on a miss.
RayQuery = {}

--- A textured 2D sprite in screen fractions: x and y from 0 to 1, origin at the top left, y downward. Layer 1 by default (drawn after layer 0).
---
--- ```lua
--- local icon = ScreenInfo(hud.object, "icon")
--- icon:SetPositionAndDimensions(0.1, 0.1, 0.1, 0.1)
--- hud:AddComponent(icon, "Graphics")
--- ```
---@class ScreenInfo : DisplayComponent
---@overload fun(parent_object: Object, texture: string): ScreenInfo
---@overload fun(parameters: {parent_object: Object, texture: string}): ScreenInfo
ScreenInfo = {}

--- When true the width is divided by the screen's aspect ratio, so a square stays square.
---@param preserve boolean
function ScreenInfo:PreserveAspectRatio(preserve) end

--- Opacity, 0 to 1.
---@param alpha number
function ScreenInfo:SetAlpha(alpha) end

--- Tint multiplied with the texture, each 0 to 1.
---@param r number
---@param g number
---@param b number
---@param a number
function ScreenInfo:SetColor(r, g, b, a) end

--- Width and height as fractions of the screen.
---@param width number
---@param height number
function ScreenInfo:SetDimensions(width, height) end

--- Height as a fraction of the screen height.
---@param height number
function ScreenInfo:SetHeight(height) end

--- Centre of the sprite in screen fractions (0, 0 top left; 1, 1 bottom right).
---@param x number
---@param y number
function ScreenInfo:SetPosition(x, y) end

--- Centre and size in screen fractions.
---@param x number
---@param y number
---@param width number
---@param height number
function ScreenInfo:SetPositionAndDimensions(x, y, width, height) end

--- Turns the sprite about its centre.
---@param radians number
function ScreenInfo:SetRotation(radians) end

--- Draws another loaded texture.
---@param texture string
function ScreenInfo:SetTexture(texture) end

--- Shows or hides the component (hidden ones still exist and update).
---@param visible boolean
function ScreenInfo:SetVisibility(visible) end

--- Width as a fraction of the screen width.
---@param width number
function ScreenInfo:SetWidth(width) end

--- Drawing layer: higher draws later (on top); above 65535 draws after the particles.
---@param layer number
function ScreenInfo:SetZOrder(layer) end

--- The script engine that runs every script. Its one object is the global `ScriptEngine`, owned by the engine.
---@class ScriptingEngineClass
ScriptingEngineClass = {}

--- Writes text to the engine log, as print does (a text starting with "Lua:" is logged once).
---@param text string
function ScriptingEngineClass:Print(text) end

--- Ends the pass over the update functions table that is running, after the calling function; the next frame's pass starts normally.
function ScriptingEngineClass:StopCallAllInGlobal() end

--- Sounds that follow an object: every frame its playing channels move to the position and velocity of the object's "Physics" component. Add it under "Audio". Made and owned by scripts; deleting it leaves its sounds playing where they were.
---
--- ```lua
--- local voice = Sound3D(car.object)
--- car:AddComponent(voice, "Audio")
--- voice:PlaySound3DLoop("engine")
--- ```
---@class Sound3D : Component
---@overload fun(parent_object: Object): Sound3D
---@overload fun(parameters: {parent_object: Object}): Sound3D
Sound3D = {}

--- A channel's volume, 0 to 1.
---@param channel number
---@return number
function Sound3D:GetVolume3D(channel) end

--- Pauses one of its channels.
---@param channel number
function Sound3D:Pause3D(channel) end

--- Pauses every channel it started.
function Sound3D:PauseAll3D() end

--- Plays a loaded sound once at the object.
---@param name string
---@return number # the channel number (from 0; 0 also after a logged failure).
function Sound3D:PlaySound3D(name) end

--- Plays a loaded sound in a loop at the object.
---@param name string
---@return number # the channel number (from 0; 0 also after a logged failure).
function Sound3D:PlaySound3DLoop(name) end

--- Plays a loaded sound once at the object at a volume, 0 to 1.
---@param name string
---@param volume number
---@return number # the channel number (from 0; 0 also after a logged failure).
function Sound3D:PlaySoundVolume(name, volume) end

--- Plays a loaded sound in a loop at the object at a volume.
---@param name string
---@param volume number
---@return number # the channel number (from 0; 0 also after a logged failure).
function Sound3D:PlaySoundVolumeLoop(name, volume) end

--- Sets a channel's volume, 0 to 1.
---@param channel number
---@param volume number
function Sound3D:SetVolume3D(channel, volume) end

--- Sets the volume of every channel it started, 0 to 1.
---@param volume number
function Sound3D:SetVolumeAll3D(volume) end

--- Stops one of its channels.
---@param channel number
function Sound3D:Stop3D(channel) end

--- Stops every channel it started.
function Sound3D:StopAll3D() end

--- Lets a looping channel end after its current pass.
---@param channel number
function Sound3D:StopLoop3D(channel) end

--- Lets every looping channel it started end after its current pass.
function Sound3D:StopLoopAll3D() end

--- Resumes one of its channels.
---@param channel number
function Sound3D:Unpause3D(channel) end

--- Resumes every channel it started.
function Sound3D:UnpauseAll3D() end

--- A fixed body with the triangles of a loaded model (terrain, level geometry). Made and owned by scripts.
---@class StaticMesh : Component
---@overload fun(parent_object: Object, mesh_name: string): StaticMesh
---@overload fun(parameters: {parent_object: Object, mesh_name: string}): StaticMesh
StaticMesh = {}

--- One contact of the last step.
---@param index number 0 to GetNumCollisions() - 1; one outside logs an error and gives an empty entry.
---@return CollisionEntry
function StaticMesh:GetCollision(index) end

--- The body's id, as rays (RayQuery.instance_id) and collisions (CollisionEntry.instance_id) name it.
---@return number
function StaticMesh:GetInstanceID() end

--- How many contacts the body had in the last physics step.
---@return number
function StaticMesh:GetNumCollisions() end

--- Its position in world units (the centre of the body).
---@return Vector3
function StaticMesh:GetPosition() end

--- The body's world transform: rotation and, in the last row, its position.
---@return Matrix
function StaticMesh:GetTransform() end

--- Always (0, 0, 0): the body does not move.
---@return Vector3
function StaticMesh:GetVelocity() end

--- Distance along a ray from origin to this body, world units; PHYSICS_NO_HIT when missed.
---@param origin Vector3|UnsafeVector3
---@param direction Vector3|UnsafeVector3 tested up to 1000 times its length.
---@return number
function StaticMesh:RayIntersect(origin, direction) end

--- A box that never moves: floors, walls, crates fixed in place. Made and owned by scripts.
---@class StaticObject : Component
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, orientation: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3): StaticObject
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, orientation: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3}): StaticObject
StaticObject = {}

--- One contact of the last step.
---@param index number 0 to GetNumCollisions() - 1; one outside logs an error and gives an empty entry.
---@return CollisionEntry
function StaticObject:GetCollision(index) end

--- The body's id, as rays (RayQuery.instance_id) and collisions (CollisionEntry.instance_id) name it.
---@return number
function StaticObject:GetInstanceID() end

--- How many contacts the body had in the last physics step.
---@return number
function StaticObject:GetNumCollisions() end

--- Its position in world units (the centre of the body).
---@return Vector3
function StaticObject:GetPosition() end

--- The body's world transform: rotation and, in the last row, its position.
---@return Matrix
function StaticObject:GetTransform() end

--- Always (0, 0, 0): the body does not move.
---@return Vector3
function StaticObject:GetVelocity() end

--- Marks an object as somewhere walkers go, with a priority that may fall off with distance. Made and owned by scripts; add it under "AI".
---@class Target : Component
---@overload fun(parent_object: Object): Target
---@overload fun(parameters: {parent_object: Object}): Target
Target = {}

--- The component's id, as Navigation:GetTargetID names targets.
---@return number
function Target:GetID() end

--- Recomputes the distance factor for a walker at point (walkers call this themselves).
---@param point Vector3|UnsafeVector3
function Target:calculate_distance(point) end

--- Whether nearer walkers score the target higher (default true).
---@param consider boolean
function Target:consider_distance(consider) end

--- Distance, world units, at which the distance lowers the score to 0 (default 40).
---@param distance number
function Target:set_maximum_distance(distance) end

--- Base score of the target: walkers head for the highest score (default 1; negative is never chosen).
---@param priority number
function Target:set_priority(priority) end

--- Text on screen inside a rectangle given in screen fractions: left and right from 0 to 1 across, top and bottom from 0 (top) to 1 (bottom): y runs downward. Defaults: the whole screen, centred, black Arial at 5% of the screen height.
---
--- ```lua
--- local score = TextInfo(hud.object)
--- score:SetRectangle(0.02, 0.5, 0.02, 0.1)
--- score:AlignHorizontal(2)
--- score:SetColor(ARGB(1, 1, 1, 1))
--- score:SetText("Score: 0")
--- ```
---@class TextInfo : DisplayComponent
---@overload fun(parent_object: Object): TextInfo
---@overload fun(parameters: {parent_object: Object}): TextInfo
TextInfo = {}

--- 2 left, 3 right, 4 centre; other codes change nothing.
---@param alignment number
function TextInfo:AlignHorizontal(alignment) end

--- 0 top, 1 bottom, 4 centre.
---@param alignment number
function TextInfo:AlignVertical(alignment) end

--- Cuts the text at the box's edges when true.
---@param clip boolean
function TextInfo:AllowClipping(clip) end

--- The drawing layer.
---@return number
function TextInfo:GetZOrder() end

--- Narrows the box by the screen's aspect ratio when true.
---@param preserve boolean
function TextInfo:PreserveAspectRatio(preserve) end

--- Moves the box's centre, keeping its size.
---@param x number
---@param y number
function TextInfo:SetCenter(x, y) end

--- Packed ARGB colour, see ARGB().
---@param color number
function TextInfo:SetColor(color) end

--- A font name such as "Arial" (found through the system's fonts).
---@param face string
function TextInfo:SetFont(face) end

--- The box by its centre and size in screen fractions.
---@param x number
---@param y number
---@param width number
---@param height number
function TextInfo:SetPositionAndDimensions(x, y, width, height) end

--- The text's box in screen fractions; top is above bottom, so top < bottom.
---@param left number
---@param right number
---@param top number
---@param bottom number
function TextInfo:SetRectangle(left, right, top, bottom) end

--- Text height as a fraction of the screen height.
---@param size number
function TextInfo:SetSize(size) end

--- The text to show.
---@param text string
function TextInfo:SetText(text) end

--- Drawing layer: higher draws later (on top).
---@param layer number
function TextInfo:SetZOrder(layer) end

--- Keeps the text on one line (needed for vertical alignment).
---@param single boolean
function TextInfo:SingleLineMode(single) end

--- Breaks long lines at the box's edge.
---@param wrap boolean
function TextInfo:WordWrap(wrap) end

--- A Matrix passed without copying; converts to and from Matrix.
---@class UnsafeMatrix
---@overload fun(): UnsafeMatrix
UnsafeMatrix = {}

--- A Vector2 passed without copying, for calls made many times a frame; converts to and from Vector2.
---@class UnsafeVector2
---@field x number First component of the wrapped Vector2.
---@field y number Second component of the wrapped Vector2.
---@overload fun(): UnsafeVector2
UnsafeVector2 = {}

--- A Vector3 passed without copying; converts to and from Vector3.
---@class UnsafeVector3
---@field x number x component of the wrapped Vector3 (right).
---@field y number y component of the wrapped Vector3 (up).
---@field z number z component of the wrapped Vector3 (forward).
---@overload fun(): UnsafeVector3
UnsafeVector3 = {}

--- A Vector4 passed without copying; converts to and from Vector4.
---@class UnsafeVector4
---@field w number Fourth component of the wrapped Vector4.
---@field x number First component of the wrapped Vector4.
---@field y number Second component of the wrapped Vector4.
---@field z number Third component of the wrapped Vector4.
---@overload fun(): UnsafeVector4
UnsafeVector4 = {}

--- Two numbers x, y: a screen point or a size. A plain value the script owns; members read and write directly.
---@class Vector2
---@field x number First component.
---@field y number Second component.
---@overload fun(): Vector2
---@overload fun(x: number, y: number): Vector2
---@overload fun(parameters: {x: number, y: number}): Vector2
---@overload fun(rhs: Vector2|UnsafeVector2): Vector2
---@overload fun(parameters: {rhs: Vector2|UnsafeVector2}): Vector2
Vector2 = {}

--- Three numbers x, y, z: a position, direction or size in world units (y up, left-handed: z forward). A plain value the script owns; a member read gives a number, and a Vector3 read from a member is a copy. Vector2, Vector3 and Vector4 add and subtract (a + b, a - b, -a), scale by a number (v * 2, 2 * v, v / 2), compare (a == b, component by component) and print (tostring(v) gives "Vector3(1, 2, 3)"); v * m transforms a Vector3 as a point (w = 1) or a Vector4 by a Matrix, and m * v gives the same.
---
--- ```lua
--- local position = Vector3(0, 2, 5)
--- position.y = position.y + 1
--- print(Vec3ToString(Vec3Scale(position, 2)))
--- ```
---@class Vector3
---@field x number x component (right).
---@field y number y component (up).
---@field z number z component (forward).
---@overload fun(): Vector3
---@overload fun(x: number, y: number, z: number): Vector3
---@overload fun(parameters: {x: number, y: number, z: number}): Vector3
---@overload fun(rhs: Vector3|UnsafeVector3): Vector3
---@overload fun(parameters: {rhs: Vector3|UnsafeVector3}): Vector3
Vector3 = {}

--- Four numbers x, y, z, w: a colour (r, g, b, a in 0..1) or a shader value. A plain value the script owns.
---@class Vector4
---@field w number Fourth component (alpha).
---@field x number First component (red of a colour).
---@field y number Second component (green).
---@field z number Third component (blue).
---@overload fun(): Vector4
Vector4 = {}

--- A video file from ../assets/videos/ played over the whole window; while one plays, no scene is drawn and GraphicsUpdate is not called. Made and owned by scripts.
---
--- ```lua
--- local intro = Video("intro.ogv")
--- intro:Play()
--- AddUpdateFunction("Intro", function()
---   if not intro:IsPlaying() then RemoveUpdateFunction("Intro") end
--- end)
--- ```
---@class Video
---@overload fun(filename: string): Video
---@overload fun(parameters: {filename: string}): Video
Video = {}

--- True until the video has ended.
---@return boolean
function Video:IsPlaying() end

--- Starts (or restarts) playing from the beginning.
function Video:Play() end

--- Stops playing; the scene is drawn again.
function Video:Stop() end

--- A packed colour for Graphics:Clear and the debug drawing from channels in 0..1 (clamped).
---
--- ```lua
--- Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0.46, 0.66, 0.88), 1.0, 0)
--- ```
---@param a number
---@param r number
---@param g number
---@param b number
---@return integer
function ARGB(a, r, g, b) end

--- Calls update every frame, after the game objects' updates, until removed; a second call with the same key replaces the function. Errors inside are reported and the other functions still run.
---
--- ```lua
--- AddUpdateFunction("Spin", function()
---   angle = angle + Engine:GetFrameTime()
--- end)
--- ```
---@param key any
---@param update fun()
function AddUpdateFunction(key, update) end

--- Makes a script class: calling the class makes an instance and runs its Init with the call's arguments. With a base, the class inherits its functions; call base.Init(self, ...) from a derived Init.
---
--- ```lua
--- Crate = Class(GameObject)
--- function Crate:Init(position)
---   GameObject.Init(self, "crate")
--- end
--- ```
---@param base? table
---@return table
function Class(base) end

--- Deletes a native object only when the script owns it; a reference to an engine-owned object is left alone.
---@param object any
---@return boolean # true when it was deleted.
function DeleteIfOwned(object) end

--- Decodes the first value Serialize encoded in bytes; an unreadable string gives what was read before the fault (nil for nothing).
---@param bytes string a string from Serialize, usually from NetworkNode:ReadData.
---@return any
function Deserialize(bytes) end

--- Every contact a physics component had in the last step, as a list.
---@param body Component
---@return CollisionEntry[]
function GetCollisions(body) end

--- Dotted-decimal text of an address (the same function as NetworkNode.IPToString).
---@param address number
---@return string
function IPToString(address) end

--- True when object is an instance of class or of a class derived from it.
---@param object any
---@param class table
---@return boolean
function IsInstanceOf(object, class) end

--- True when body touched the body with instance id otherId in the last step.
---@param body Component
---@param otherId number
---@return boolean
function IsTouching(body, otherId) end

--- A proxy for a script table that is torn down when the collector takes it or delete is called on it: the table's OnDelete runs once, and every later use of the proxy is a deleted-object error.
---@param instance table
---@return userdata
function MakeDestructable(instance) end

--- Dotted-decimal text of an address as the node reports it (GetNextConnectionIP and friends). Also reachable as NetworkNode.IPToString and IPToString.
---
--- ```lua
--- print(NetworkNode.IPToString(node:GetNextConnectionIP()))
--- ```
---@param address number
---@return string
_G["NetworkNode::IPToString"] = function(address) end

--- Casts a ray; returns the distance and the id of the body hit, or nil when nothing is hit.
---
--- ```lua
--- local distance, id = RayCast(position, Vector3(0, -1, 0), body:GetInstanceID())
--- if distance and distance < 1 then print("standing on", id) end
--- ```
---@param origin Vector3
---@param direction Vector3
---@param ignoreId? number a body the ray passes through, usually the caster's own.
---@return number, number
function RayCast(origin, direction, ignoreId) end

--- Stops the update function added under key; an unknown key does nothing.
---@param key any
function RemoveUpdateFunction(key) end

--- Encodes a value (nil, boolean, number, string or a table of these, nested) into bytes for the network; at most 8192 bytes. A function or userdata inside a table is reported and the table ends before it; a value that cannot be encoded at all gives "".
---
--- ```lua
--- local bytes = Serialize({ x = 1, name = "crate" })
--- node:SendToAll(bytes, #bytes, 0)
--- ```
---@param value any
---@return string
function Serialize(value) end

--- a + b as a new vector.
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@return Vector3
function Vec3Add(a, b) end

--- A random direction of unit length.
---@return Vector3
function Vec3CreateRandom() end

--- The distance between two points.
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@return number
function Vec3Distance(a, b) end

--- The dot product a.b.
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@return number
function Vec3Dot(a, b) end

--- The x component.
---@param a Vector3|UnsafeVector3
---@return number
function Vec3GetX(a) end

--- The y component.
---@param a Vector3|UnsafeVector3
---@return number
function Vec3GetY(a) end

--- The z component.
---@param a Vector3|UnsafeVector3
---@return number
function Vec3GetZ(a) end

--- The distance between two points ignoring y (on the ground plane).
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@return number
function Vec3HorizontalDistance(a, b) end

--- The squared distance between two points ignoring y.
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@return number
function Vec3HorizontalSqDistance(a, b) end

--- False when a component is NaN or infinite.
---@param a Vector3|UnsafeVector3
---@return boolean
function Vec3IsGood(a) end

--- The length of a.
---@param a Vector3|UnsafeVector3
---@return number
function Vec3Length(a) end

--- Sets every NaN or infinite component of a to 0, in place.
---@param a Vector3|UnsafeVector3
function Vec3MakeValid(a) end

--- Scales a to unit length in place; a zero vector stays zero.
---
--- Or `Vec3Normalize(result, a)`: Stores a scaled to unit length in result; a zero vector gives zero.
---@param a Vector3|UnsafeVector3
---@overload fun(result: Vector3|UnsafeVector3, a: Vector3|UnsafeVector3)
function Vec3Normalize(a) end

--- a times a number, as a new vector.
---@param a Vector3|UnsafeVector3
---@param factor number
---@return Vector3
function Vec3Scale(a, factor) end

--- Sets the x component in place.
---@param a Vector3|UnsafeVector3
---@param value number
function Vec3SetX(a, value) end

--- Sets the y component in place.
---@param a Vector3|UnsafeVector3
---@param value number
function Vec3SetY(a, value) end

--- Sets the z component in place.
---@param a Vector3|UnsafeVector3
---@param value number
function Vec3SetZ(a, value) end

--- The squared distance between two points.
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@return number
function Vec3SqDistance(a, b) end

--- The squared length of a (cheaper than Vec3Length for comparisons).
---@param a Vector3|UnsafeVector3
---@return number
function Vec3SqLen(a) end

--- a - b as a new vector.
---@param a Vector3|UnsafeVector3
---@param b Vector3|UnsafeVector3
---@return Vector3
function Vec3Subtract(a, b) end

--- Text like { 1, 2.5, 0 } (six significant digits).
---@param a Vector3|UnsafeVector3
---@return string
function Vec3ToString(a) end

--- Destroys a native object the script made (Object(), a component, a Camera, ...) now; later use of it is a script error naming it. A script table gets its OnDelete(self) called instead. A second delete of one object is an error that says where the first happened (unless ALLOW_MULTI_DELETE is true); deleting a reference to an engine-owned object (Engine, Graphics:GetCamera()) is an error too.
---@param object any
function delete(object) end

--- The AI manager (class AIManager).
---@type AIManager
AI = nil

--- The asset manager (class AssetManagerManager).
---@type AssetManagerManager
AssetManager = nil

--- The audio manager (class AudioManager).
---@type AudioManager
Audio = nil

--- The running engine (class MainEngine).
---@type MainEngine
Engine = nil

--- The graphics manager (class GraphicsManager).
---@type GraphicsManager
Graphics = nil

--- The input manager (class InputManager).
---@type InputManager
Input = nil

--- The networking manager (class Networking).
---@type Networking
Network = nil

--- The physics manager (class PhysicsManager).
---@type PhysicsManager
Physics = nil

--- The script engine (class ScriptingEngineClass).
---@type ScriptingEngineClass
ScriptEngine = nil

--- The height (y) of every point of the navigation mesh, world units.
---@type number
AI_MESH_HEIGHT = 3

--- Graphics:Clear flag: clear the stencil buffer.
---@type integer
D3DCLEAR_STENCIL = 4

--- Graphics:Clear flag: clear the colour targets.
---@type integer
D3DCLEAR_TARGET = 1

--- Graphics:Clear flag: clear the depth buffer.
---@type integer
D3DCLEAR_ZBUFFER = 2

--- Render-target format: 16-bit integer channels.
---@type integer
D3DFMT_A16B16G16R16 = 36

--- Render-target format: four 16-bit float channels.
---@type integer
D3DFMT_A16B16G16R16F = 113

--- Render-target format: 10-bit colour, 2-bit alpha.
---@type integer
D3DFMT_A2R10G10B10 = 35

--- Render-target format: four 32-bit float channels.
---@type integer
D3DFMT_A32B32G32R32F = 116

--- Render-target format: 8-bit alpha, red, green, blue (the usual colour target).
---@type integer
D3DFMT_A8R8G8B8 = 21

--- Depth-target format: 16-bit depth.
---@type integer
D3DFMT_D16 = 80

--- Depth-target format: 24-bit depth, 8-bit stencil.
---@type integer
D3DFMT_D24S8 = 75

--- Depth-target format: 24-bit depth.
---@type integer
D3DFMT_D24X8 = 77

--- Depth-target format: 32-bit depth.
---@type integer
D3DFMT_D32 = 71

--- Render-target format: two 16-bit integer channels.
---@type integer
D3DFMT_G16R16 = 34

--- Render-target format: two 16-bit float channels.
---@type integer
D3DFMT_G16R16F = 112

--- Render-target format: two 32-bit float channels.
---@type integer
D3DFMT_G32R32F = 115

--- Render-target format: one 8-bit channel.
---@type integer
D3DFMT_L8 = 50

--- Render-target format: one 16-bit float channel.
---@type integer
D3DFMT_R16F = 111

--- Render-target format: one 32-bit float channel.
---@type integer
D3DFMT_R32F = 114

--- Render-target format: 16-bit colour.
---@type integer
D3DFMT_R5G6B5 = 23

--- Render-target format: 8-bit red, green, blue.
---@type integer
D3DFMT_R8G8B8 = 20

--- Render-target format: 8-bit red, green, blue, unused alpha.
---@type integer
D3DFMT_X8R8G8B8 = 22

--- Frames the default GlobalLogicUpdate has counted since start-up.
---@type integer
FrameCount = 0

--- The distance a ray reports when it hits nothing (the largest float).
---@type number
PHYSICS_NO_HIT = 3.4028234663852886e+38

--- Key codes for Input:IsKeyPressed and friends, by scan code (extended keys with 0x80 added).
---@class KeysCodes
---@field Escape integer 1
---@field One integer 2
---@field Two integer 3
---@field Three integer 4
---@field Four integer 5
---@field Five integer 6
---@field Six integer 7
---@field Seven integer 8
---@field Eight integer 9
---@field Nine integer 10
---@field Zero integer 11
---@field Minus integer 12
---@field Equals integer 13
---@field Backspace integer 14
---@field Tab integer 15
---@field Q integer 16
---@field W integer 17
---@field E integer 18
---@field R integer 19
---@field T integer 20
---@field Y integer 21
---@field U integer 22
---@field I integer 23
---@field O integer 24
---@field P integer 25
---@field LeftBracket integer 26
---@field RightBracket integer 27
---@field Enter integer 28
---@field LeftControl integer 29
---@field A integer 30
---@field S integer 31
---@field D integer 32
---@field F integer 33
---@field G integer 34
---@field H integer 35
---@field J integer 36
---@field K integer 37
---@field L integer 38
---@field Semicolon integer 39
---@field Apostrophe integer 40
---@field Grave integer 41
---@field LeftShift integer 42
---@field Backslash integer 43
---@field Z integer 44
---@field X integer 45
---@field C integer 46
---@field V integer 47
---@field B integer 48
---@field N integer 49
---@field M integer 50
---@field Comma integer 51
---@field Period integer 52
---@field Slash integer 53
---@field RightShift integer 54
---@field NumpadMultiply integer 55
---@field LeftAlt integer 56
---@field Space integer 57
---@field CapsLock integer 58
---@field F1 integer 59
---@field F2 integer 60
---@field F3 integer 61
---@field F4 integer 62
---@field F5 integer 63
---@field F6 integer 64
---@field F7 integer 65
---@field F8 integer 66
---@field F9 integer 67
---@field F10 integer 68
---@field NumLock integer 69
---@field ScrollLock integer 70
---@field Numpad7 integer 71
---@field Numpad8 integer 72
---@field Numpad9 integer 73
---@field NumpadMinus integer 74
---@field Numpad4 integer 75
---@field Numpad5 integer 76
---@field Numpad6 integer 77
---@field NumpadPlus integer 78
---@field Numpad1 integer 79
---@field Numpad2 integer 80
---@field Numpad3 integer 81
---@field Numpad0 integer 82
---@field NumpadPeriod integer 83
---@field F11 integer 87
---@field F12 integer 88
---@field NumpadEnter integer 156
---@field RightControl integer 157
---@field NumpadDivide integer 181
---@field PrintScreen integer 183
---@field RightAlt integer 184
---@field Pause integer 197
---@field Home integer 199
---@field Up integer 200
---@field PageUp integer 201
---@field Left integer 203
---@field Right integer 205
---@field End integer 207
---@field Down integer 208
---@field PageDown integer 209
---@field Insert integer 210
---@field Delete integer 211
---@field LeftWindows integer 219
---@field RightWindows integer 220
---@field Menu integer 221
---@type KeysCodes
Keys = {
  Escape = 1,
  One = 2,
  Two = 3,
  Three = 4,
  Four = 5,
  Five = 6,
  Six = 7,
  Seven = 8,
  Eight = 9,
  Nine = 10,
  Zero = 11,
  Minus = 12,
  Equals = 13,
  Backspace = 14,
  Tab = 15,
  Q = 16,
  W = 17,
  E = 18,
  R = 19,
  T = 20,
  Y = 21,
  U = 22,
  I = 23,
  O = 24,
  P = 25,
  LeftBracket = 26,
  RightBracket = 27,
  Enter = 28,
  LeftControl = 29,
  A = 30,
  S = 31,
  D = 32,
  F = 33,
  G = 34,
  H = 35,
  J = 36,
  K = 37,
  L = 38,
  Semicolon = 39,
  Apostrophe = 40,
  Grave = 41,
  LeftShift = 42,
  Backslash = 43,
  Z = 44,
  X = 45,
  C = 46,
  V = 47,
  B = 48,
  N = 49,
  M = 50,
  Comma = 51,
  Period = 52,
  Slash = 53,
  RightShift = 54,
  NumpadMultiply = 55,
  LeftAlt = 56,
  Space = 57,
  CapsLock = 58,
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  NumLock = 69,
  ScrollLock = 70,
  Numpad7 = 71,
  Numpad8 = 72,
  Numpad9 = 73,
  NumpadMinus = 74,
  Numpad4 = 75,
  Numpad5 = 76,
  Numpad6 = 77,
  NumpadPlus = 78,
  Numpad1 = 79,
  Numpad2 = 80,
  Numpad3 = 81,
  Numpad0 = 82,
  NumpadPeriod = 83,
  F11 = 87,
  F12 = 88,
  NumpadEnter = 156,
  RightControl = 157,
  NumpadDivide = 181,
  PrintScreen = 183,
  RightAlt = 184,
  Pause = 197,
  Home = 199,
  Up = 200,
  PageUp = 201,
  Left = 203,
  Right = 205,
  End = 207,
  Down = 208,
  PageDown = 209,
  Insert = 210,
  Delete = 211,
  LeftWindows = 219,
  RightWindows = 220,
  Menu = 221,
}

--- Mouse button codes for Input:IsMousePressed and friends.
---@class MouseButtonsCodes
---@field Left integer 0
---@field Right integer 1
---@field Middle integer 2
---@field Extra integer 3
---@type MouseButtonsCodes
MouseButtons = {
  Left = 0,
  Right = 1,
  Middle = 2,
  Extra = 3,
}

--- Levels for NetworkNode:SetDebugMode: 1 shows nothing, 2 errors, 4 errors and traces.
---@class NetworkDebugModeCodes
---@field Quiet integer 1
---@field Errors integer 2
---@field Traces integer 4
---@type NetworkDebugModeCodes
NetworkDebugMode = {
  Quiet = 1,
  Errors = 2,
  Traces = 4,
}

--- Routing bits for NetworkNode:SendTo and friends.
---@class NetworkSendFlagsCodes
---@field ToAll integer 8
---@field ToAllExcept integer 16
---@field Raw integer 64
---@type NetworkSendFlagsCodes
NetworkSendFlags = {
  ToAll = 8,
  ToAllExcept = 16,
  Raw = 64,
}

--- Pad button masks for Input:IsControllerPressed and friends; the triggers use two reserved values.
---@class PadButtonsCodes
---@field DpadUp integer 1
---@field DpadDown integer 2
---@field DpadLeft integer 4
---@field DpadRight integer 8
---@field Start integer 16
---@field Back integer 32
---@field LeftThumb integer 64
---@field RightThumb integer 128
---@field LeftShoulder integer 256
---@field RightShoulder integer 512
---@field A integer 4096
---@field B integer 8192
---@field X integer 16384
---@field Y integer 32768
---@field LeftTrigger integer 286331153
---@field RightTrigger integer 572662306
---@type PadButtonsCodes
PadButtons = {
  DpadUp = 1,
  DpadDown = 2,
  DpadLeft = 4,
  DpadRight = 8,
  Start = 16,
  Back = 32,
  LeftThumb = 64,
  RightThumb = 128,
  LeftShoulder = 256,
  RightShoulder = 512,
  A = 4096,
  B = 8192,
  X = 16384,
  Y = 32768,
  LeftTrigger = 286331153,
  RightTrigger = 572662306,
}

-- Callbacks: global functions and settings a game defines; the engine calls or reads them.

--- Called once a frame after every update; the essentials define it to destroy the game objects deleted during the frame.
function CleanUpDeletedObjects() end

--- Optional: when defined and answering true, Escape does not end the run (Input.lua's update function "QuitOnEscape" asks it).
---@return boolean
function EscapeIsTaken() end

--- Called once a frame before the game objects' updates. The essentials define one that counts FrameCount; a game may replace it.
function GlobalLogicUpdate() end

--- Called every frame inside the scene (not while a video plays): bind targets, clear and draw; debug shapes are drawn after it returns.
function GraphicsUpdate() end

--- Called once by the graphics manager before the device exists (GraphicsPipeline.lua).
function InitializeGraphics() end

--- Called once when the device exists: load shaders and textures and add render targets here.
---
--- ```lua
--- function SetupPipeline()
---   AssetManager:Load("Shader", "display.fx", "display", true)
---   Graphics:SetDisplayShader("display")
--- end
--- ```
function SetupPipeline() end

--- Set true in EngineSetup.lua to let scripts require LuaJIT's FFI ("ffi" and "string.buffer"), giving up the promise that a script mistake is an error and never a crash. Read once after EngineSetup.lua; PUC Lua builds have no FFI.
---@type boolean
ALLOW_FFI = nil

--- Set true (in EngineSetup.lua) to make a second delete of one object do nothing instead of raising an error.
---@type boolean
ALLOW_MULTI_DELETE = nil

--- The largest width or height of a texture in pixels, 1 to 16384 (8192 when unset); larger pictures are refused with one line instead of being decoded. Read when graphics starts: set it in EngineSetup.lua.
---@type number
MAX_TEXTURE_SIZE = nil

--- Set true (in EngineSetup.lua) to make reading an undefined global from a function a script error instead of nil.
---@type boolean
STRICT_GLOBALS = nil

