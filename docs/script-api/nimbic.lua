---@meta
-- The Nimbic script API: every class, constructor, method, member, function and global object
-- the engine binds, generated from its binding registry by `nimbic --api`. Do not edit; run the
-- command again after the bindings change.

---@class AIManager
AIManager = {}

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@param arg3 number
---@return Vector3
function AIManager:FindNext(arg1, arg2, arg3) end

---@param arg1 Vector3|UnsafeVector3
---@return boolean
function AIManager:FoundGood(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@param arg3 Vector3|UnsafeVector3
---@param arg4 Vector3|UnsafeVector3
function AIManager:add_obstacle(arg1, arg2, arg3, arg4) end

---@class AN_AnimateAuto : AnimationNode
AN_AnimateAuto = {}

---@return string
function AN_AnimateAuto:GetAnimationName() end

---@return boolean
function AN_AnimateAuto:IsDead() end

---@param arg1 string
function AN_AnimateAuto:SetAnimationName(arg1) end

---@param arg1 number
function AN_AnimateAuto:SetLoopCount(arg1) end

---@param arg1 number
function AN_AnimateAuto:SetPlaySpeed(arg1) end

---@param arg1 number
function AN_AnimateAuto:SetTime(arg1) end

---@class AN_BlendAuto : AnimationNode
AN_BlendAuto = {}

---@param arg1 AnimationNode
function AN_BlendAuto:FromNode(arg1) end

---@return boolean
function AN_BlendAuto:IsDead() end

---@param arg1 number
function AN_BlendAuto:SetBlendTime(arg1) end

---@param arg1 AnimationNode
function AN_BlendAuto:ToNode(arg1) end

---@class AN_BoneReplace : AnimationNode
AN_BoneReplace = {}

---@param arg1 string
function AN_BoneReplace:AddBone(arg1) end

---@return boolean
function AN_BoneReplace:IsDead() end

---@param arg1 string
function AN_BoneReplace:RemoveBone(arg1) end

---@param arg1 AnimationNode
function AN_BoneReplace:SetBaseNode(arg1) end

---@param arg1 AnimationNode
function AN_BoneReplace:SetOverlayNode(arg1) end

---@class AN_BoneReplaceRecurse : AnimationNode
AN_BoneReplaceRecurse = {}

---@param arg1 string
function AN_BoneReplaceRecurse:AddBone(arg1) end

---@return boolean
function AN_BoneReplaceRecurse:IsDead() end

---@param arg1 string
function AN_BoneReplaceRecurse:RemoveBone(arg1) end

---@param arg1 AnimationNode
function AN_BoneReplaceRecurse:SetBaseNode(arg1) end

---@param arg1 AnimationNode
function AN_BoneReplaceRecurse:SetOverlayNode(arg1) end

---@class AN_Identity : AnimationNode
AN_Identity = {}

---@return boolean
function AN_Identity:IsDead() end

---@class AnimationNode
AnimationNode = {}

---@return boolean
function AnimationNode:IsDead() end

---@class AssetManagerManager
AssetManagerManager = {}

---@param arg1 string
function AssetManagerManager:AddFilename(arg1) end

function AssetManagerManager:ClearUnusedAssets() end

---@param arg1 string
function AssetManagerManager:ClearUnusedAssetsIgnoreTypes(arg1) end

---@return boolean
function AssetManagerManager:IsDoneLoading() end

---@return boolean
function AssetManagerManager:IsLoadCallBlocking() end

---@param arg1 string
---@param arg2 string
---@param arg3 string
---@param arg4 boolean
---@return boolean
function AssetManagerManager:Load(arg1, arg2, arg3, arg4) end

---@param arg1 string
---@param arg2 string
function AssetManagerManager:Unload(arg1, arg2) end

---@class AudioManager
AudioManager = {}

---@return number
function AudioManager:GetMasterVolume() end

---@param arg1 number
function AudioManager:MasterVolume(arg1) end

---@param arg1 number
function AudioManager:Pause(arg1) end

function AudioManager:PauseAll() end

---@param arg1 string
---@return number
function AudioManager:PlaySound(arg1) end

---@param arg1 string
---@return number
function AudioManager:PlaySoundLoop(arg1) end

---@param arg1 string
---@param arg2 number
---@param arg3 number
---@param arg4 number
function AudioManager:PlaySoundPosition(arg1, arg2, arg3, arg4) end

---@param arg1 string
---@param arg2 number
---@param arg3 number
---@param arg4 number
function AudioManager:PlaySoundPositionLoop(arg1, arg2, arg3, arg4) end

---@param arg1 string
---@param arg2 number
---@return number
function AudioManager:PlaySoundVolume(arg1, arg2) end

---@param arg1 string
---@param arg2 number
---@return number
function AudioManager:PlaySoundVolumeLoop(arg1, arg2) end

---@param arg1 number
function AudioManager:Stop(arg1) end

function AudioManager:StopAll() end

---@param arg1 number
function AudioManager:StopLoop(arg1) end

---@param arg1 string
function AudioManager:StreamMusic(arg1) end

---@param arg1 number
function AudioManager:Unpause(arg1) end

function AudioManager:UnpauseAll() end

---@param arg1 number
---@param arg2 number
function AudioManager:Volume(arg1, arg2) end

---@class Avatar : Component
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, height: number, step_height: number, radius: number, mass: number): Avatar
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, height: number, step_height: number, radius: number, mass: number}): Avatar
Avatar = {}

---@param arg1 Vector3|UnsafeVector3
function Avatar:Displace(arg1) end

---@param arg1 number
---@return CollisionEntry
function Avatar:GetCollision(arg1) end

---@return number
function Avatar:GetInstanceID() end

---@return number
function Avatar:GetNumCollisions() end

---@return number
function Avatar:GetOrientation() end

---@return Vector3
function Avatar:GetPosition() end

---@return number
function Avatar:GetRotation() end

---@return Matrix
function Avatar:GetTransform() end

---@return Vector3
function Avatar:GetVelocity() end

---@return boolean
function Avatar:IsOnGround() end

---@param arg1 Vector3|UnsafeVector3
function Avatar:Move(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return number
function Avatar:RayIntersect(arg1, arg2) end

---@param arg1 number
function Avatar:SetMaxMoveSpeed(arg1) end

---@param arg1 number
function Avatar:SetOrientation(arg1) end

---@param arg1 Vector3|UnsafeVector3
function Avatar:SetPosition(arg1) end

---@param arg1 number
function Avatar:SetRotation(arg1) end

---@param arg1 Vector3|UnsafeVector3
function Avatar:SetVelocity(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
function Avatar:SetVelocityInDirection(arg1, arg2) end

---@class Camera
---@overload fun(): Camera
Camera = {}

---@param arg1 Vector3|UnsafeVector3
function Camera:AddToPosition(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
function Camera:BuildAngles(arg1, arg2, arg3) end

---@param arg1 Vector3|UnsafeVector3
function Camera:BuildDirectional(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 number
---@param arg3 number
function Camera:BuildDirectionalOrtho(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function Camera:BuildSpherical(arg1, arg2, arg3, arg4) end

---@return number
function Camera:GetFar() end

---@return Matrix
function Camera:GetLastViewProjRotationOnly() end

---@return Matrix
function Camera:GetLastViewRotationOnly() end

---@return number
function Camera:GetNear() end

---@return Vector3
function Camera:GetPosition() end

---@return Matrix
function Camera:GetProj() end

---@return Matrix
function Camera:GetView() end

---@return Matrix
function Camera:GetViewProj() end

---@return Matrix
function Camera:GetViewProjRotationOnly() end

---@return Matrix
function Camera:GetViewRotationOnly() end

---@param arg1 Vector3|UnsafeVector3
---@return Vector3
function Camera:GetWorldDirection(arg1) end

---@return Vector3
function Camera:GetWorldForward() end

---@return Vector3
function Camera:GetWorldPosition() end

---@return Vector3
function Camera:GetWorldRight() end

---@return Vector3
function Camera:GetWorldUp() end

function Camera:Initialize() end

---@param arg1 number
function Camera:SetAspectRatio(arg1) end

---@param arg1 number
function Camera:SetFOV(arg1) end

---@param arg1 number
function Camera:SetFar(arg1) end

---@param arg1 number
function Camera:SetNear(arg1) end

---@param arg1 Vector3|UnsafeVector3
function Camera:SetPosition(arg1) end

---@param arg1 Vector3|UnsafeVector3
function Camera:SetUpVector(arg1) end

---@class CollisionEntry
---@field contact_normal PhysVector3
---@field instance_id number
---@field penetration_depth number
---@field point_of_contact PhysVector3
---@field relative_velocity PhysVector3
CollisionEntry = {}

---@class Component
Component = {}

---@class Constant
---@overload fun(): Constant
Constant = {}

---@param arg1 boolean
function Constant:SetBool(arg1) end

---@param arg1 number
function Constant:SetFloat(arg1) end

---@param arg1 number
function Constant:SetInteger(arg1) end

---@param arg1 Matrix|UnsafeMatrix
function Constant:SetMatrix(arg1) end

---@param arg1 string
function Constant:SetTexture(arg1) end

---@param arg1 Vector2|UnsafeVector2
function Constant:SetVector2(arg1) end

---@param arg1 Vector3|UnsafeVector3
function Constant:SetVector3(arg1) end

---@param arg1 Vector4|UnsafeVector4
function Constant:SetVector4(arg1) end

---@class DisplayComponent : Component
DisplayComponent = {}

---@param arg1 number
function DisplayComponent:SetScale(arg1) end

---@param arg1 boolean
function DisplayComponent:SetVisibility(arg1) end

---@class DisplayInfo : DisplayComponent
---@overload fun(parent_object: Object, model: string): DisplayInfo
---@overload fun(parameters: {parent_object: Object, model: string}): DisplayInfo
DisplayInfo = {}

---@param arg1 string
function DisplayInfo:SetModel(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
function DisplayInfo:SetPretransform(arg1, arg2) end

---@param arg1 number
function DisplayInfo:SetScale(arg1) end

---@param arg1 boolean
function DisplayInfo:SetVisibility(arg1) end

---@class DisplayInfoAnimated : DisplayComponent
---@overload fun(parent_object: Object, model: string): DisplayInfoAnimated
---@overload fun(parameters: {parent_object: Object, model: string}): DisplayInfoAnimated
DisplayInfoAnimated = {}

---@param arg1 DisplayComponent
---@param arg2 string
function DisplayInfoAnimated:AttachObject(arg1, arg2) end

---@return AN_AnimateAuto
function DisplayInfoAnimated:CreateAnimateAuto() end

---@return AN_BlendAuto
function DisplayInfoAnimated:CreateBlendAuto() end

---@return AN_BoneReplace
function DisplayInfoAnimated:CreateBoneReplace() end

---@return AN_BoneReplaceRecurse
function DisplayInfoAnimated:CreateBoneReplaceRecurse() end

---@return AN_Identity
function DisplayInfoAnimated:CreateIdentity() end

---@return AnimationNode
function DisplayInfoAnimated:GetAnimation() end

---@param arg1 DisplayComponent
function DisplayInfoAnimated:RemoveAttachment(arg1) end

---@param arg1 AnimationNode
function DisplayInfoAnimated:SetAnimation(arg1) end

---@param arg1 AnimationNode
function DisplayInfoAnimated:SetAnimationDeletePrevious(arg1) end

---@param arg1 string
function DisplayInfoAnimated:SetModel(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
function DisplayInfoAnimated:SetPretransform(arg1, arg2) end

---@param arg1 string
---@param arg2 string
function DisplayInfoAnimated:SetReplacementTexture(arg1, arg2) end

---@param arg1 number
function DisplayInfoAnimated:SetScale(arg1) end

---@param arg1 boolean
function DisplayInfoAnimated:SetVisibility(arg1) end

---@class DoNothing : Component
---@overload fun(parent_object: Object): DoNothing
---@overload fun(parameters: {parent_object: Object}): DoNothing
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3): DoNothing
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3}): DoNothing
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, rotation: Vector3|UnsafeVector3): DoNothing
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, rotation: Vector3|UnsafeVector3}): DoNothing
DoNothing = {}

---@param arg1 number
---@return CollisionEntry
function DoNothing:GetCollision(arg1) end

---@return Vector3
function DoNothing:GetForward() end

---@return number
function DoNothing:GetInstanceID() end

---@return number
function DoNothing:GetNumCollisions() end

---@return Vector3
function DoNothing:GetPosition() end

---@return Vector3
function DoNothing:GetRight() end

---@return Matrix
function DoNothing:GetTransform() end

---@return Vector3
function DoNothing:GetUp() end

---@return Vector3
function DoNothing:GetVelocity() end

---@param arg1 Vector3|UnsafeVector3
function DoNothing:SetPosition(arg1) end

---@param arg1 Vector3|UnsafeVector3
function DoNothing:SetRotation(arg1) end

---@param arg1 Matrix|UnsafeMatrix
function DoNothing:SetTransform(arg1) end

---@param arg1 Matrix|UnsafeMatrix
function DoNothing:SetTransformPosOnly(arg1) end

---@class DynamicObject : Component
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3): DynamicObject
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3}): DynamicObject
DynamicObject = {}

---@param arg1 number
---@return CollisionEntry
function DynamicObject:GetCollision(arg1) end

---@return number
function DynamicObject:GetInstanceID() end

---@return number
function DynamicObject:GetNumCollisions() end

---@return Vector3
function DynamicObject:GetPosition() end

---@return Matrix
function DynamicObject:GetTransform() end

---@return Vector3
function DynamicObject:GetVelocity() end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return number
function DynamicObject:RayIntersect(arg1, arg2) end

---@param arg1 boolean
function DynamicObject:SetLockedMode(arg1) end

---@param arg1 Vector3|UnsafeVector3
function DynamicObject:SetOrientation(arg1) end

---@param arg1 Vector3|UnsafeVector3
function DynamicObject:SetPosition(arg1) end

---@param arg1 Vector3|UnsafeVector3
function DynamicObject:SetVelocity(arg1) end

---@class GraphicsManager
GraphicsManager = {}

---@param arg1 string
---@param arg2 number
---@param arg3 number
---@param arg4 number
function GraphicsManager:AddFixedDepthTarget(arg1, arg2, arg3, arg4) end

---@param arg1 string
---@param arg2 number
---@param arg3 number
---@param arg4 number
function GraphicsManager:AddFixedRenderTarget(arg1, arg2, arg3, arg4) end

---@param arg1 string
---@param arg2 number
---@param arg3 number
---@param arg4 number
function GraphicsManager:AddScreenDepthTarget(arg1, arg2, arg3, arg4) end

---@param arg1 string
---@param arg2 number
---@param arg3 number
---@param arg4 number
function GraphicsManager:AddScreenRenderTarget(arg1, arg2, arg3, arg4) end

---@param arg1 string
function GraphicsManager:BeginEvent(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function GraphicsManager:Clear(arg1, arg2, arg3, arg4) end

---@param arg1 number
---@param arg2 number
---@param arg3 Matrix|UnsafeMatrix
---@param arg4 Vector3|UnsafeVector3
---@param arg5 Vector3|UnsafeVector3
function GraphicsManager:DebugDrawBox(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 number
---@param arg2 number
---@param arg3 Matrix|UnsafeMatrix
---@param arg4 Vector3|UnsafeVector3
---@param arg5 number
---@param arg6 number
function GraphicsManager:DebugDrawCone(arg1, arg2, arg3, arg4, arg5, arg6) end

---@param arg1 number
---@param arg2 number
---@param arg3 Vector3|UnsafeVector3
---@param arg4 Vector3|UnsafeVector3
function GraphicsManager:DebugDrawLine(arg1, arg2, arg3, arg4) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
---@param arg5 number
---@param arg6 number
function GraphicsManager:DebugDrawPoint(arg1, arg2, arg3, arg4, arg5, arg6) end

---@param arg1 number
---@param arg2 number
---@param arg3 Matrix|UnsafeMatrix
---@param arg4 Vector3|UnsafeVector3
---@param arg5 number
function GraphicsManager:DebugDrawRotatedSphere(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
---@param arg5 string
function GraphicsManager:DebugDrawScreenText(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
---@param arg5 number
---@param arg6 number
function GraphicsManager:DebugDrawSphere(arg1, arg2, arg3, arg4, arg5, arg6) end

---@param arg1 number
---@param arg2 number
---@param arg3 Vector3|UnsafeVector3
---@param arg4 string
---@param arg5 number
---@param arg6 number
---@param arg7 number
---@param arg8 number
---@param arg9 string
function GraphicsManager:DebugDrawText(arg1, arg2, arg3, arg4, arg5, arg6, arg7, arg8, arg9) end

---@param arg1 number
---@param arg2 number
---@param arg3 Vector3|UnsafeVector3
---@param arg4 Vector3|UnsafeVector3
---@param arg5 Vector3|UnsafeVector3
function GraphicsManager:DebugDrawTriangle(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 number
---@param arg2 number
---@param arg3 Vector3|UnsafeVector3
---@param arg4 Vector3|UnsafeVector3
function GraphicsManager:DebugDrawVector(arg1, arg2, arg3, arg4) end

---@param arg1 number
---@param arg2 number
---@param arg3 Vector3|UnsafeVector3
---@param arg4 string
function GraphicsManager:DebugDrawWorldText(arg1, arg2, arg3, arg4) end

function GraphicsManager:Draw() end

---@param arg1 number
---@param arg2 boolean
function GraphicsManager:DrawScene(arg1, arg2) end

---@param arg1 number
function GraphicsManager:DrawSubset(arg1) end

---@param arg1 boolean
function GraphicsManager:EnableDebugCamera(arg1) end

function GraphicsManager:EndEvent() end

---@return number
function GraphicsManager:GetAspectRatio() end

---@return Camera
function GraphicsManager:GetCamera() end

---@return Vector3
function GraphicsManager:GetCameraLook() end

---@return Vector3
function GraphicsManager:GetCameraPosition() end

---@param arg1 string
---@return Constant
function GraphicsManager:GetConstant(arg1) end

---@return number
function GraphicsManager:GetDesktopHeight() end

---@return number
function GraphicsManager:GetDesktopWidth() end

---@return number
function GraphicsManager:GetHeight() end

---@return number
function GraphicsManager:GetWidth() end

---@return boolean
function GraphicsManager:IsFullscreen() end

---@param arg1 string
---@return boolean
function GraphicsManager:SaveScreenshot(arg1) end

---@param arg1 AnimationNode
---@param arg2 number
function GraphicsManager:SetAnimation(arg1, arg2) end

---@param arg1 string
function GraphicsManager:SetBoneMatrixArray(arg1) end

---@param arg1 string
---@param arg2 boolean
function GraphicsManager:SetBoolConstant(arg1, arg2) end

---@param arg1 Camera
function GraphicsManager:SetCamera(arg1) end

---@param arg1 string
---@param arg2 Constant
function GraphicsManager:SetConstant(arg1, arg2) end

---@param arg1 string
function GraphicsManager:SetDepthTarget(arg1) end

---@param arg1 boolean
---@param arg2 number
---@param arg3 number
function GraphicsManager:SetDisplayMode(arg1, arg2, arg3) end

---@param arg1 string
function GraphicsManager:SetDisplayShader(arg1) end

---@param arg1 string
---@param arg2 number
function GraphicsManager:SetFloatConstant(arg1, arg2) end

---@param arg1 string
---@param arg2 number
function GraphicsManager:SetIntegerConstant(arg1, arg2) end

---@param arg1 string
---@param arg2 Matrix|UnsafeMatrix
function GraphicsManager:SetMatrixConstant(arg1, arg2) end

---@param arg1 string
function GraphicsManager:SetMesh(arg1) end

---@param arg1 string
---@param arg2 string
function GraphicsManager:SetMeshWithMaterials(arg1, arg2) end

---@param arg1 string
---@param arg2 number
function GraphicsManager:SetRenderTarget(arg1, arg2) end

---@param arg1 string
---@param arg2 string
function GraphicsManager:SetReplacementTexture(arg1, arg2) end

---@param arg1 string
function GraphicsManager:SetShader(arg1) end

---@param arg1 string
function GraphicsManager:SetTechnique(arg1) end

---@param arg1 string
---@param arg2 string
function GraphicsManager:SetTextureConstant(arg1, arg2) end

---@param arg1 string
---@param arg2 Vector2|UnsafeVector2
function GraphicsManager:SetVector2Constant(arg1, arg2) end

---@param arg1 string
---@param arg2 Vector3|UnsafeVector3
function GraphicsManager:SetVector3Constant(arg1, arg2) end

---@param arg1 string
---@param arg2 Vector4|UnsafeVector4
function GraphicsManager:SetVector4Constant(arg1, arg2) end

function GraphicsManager:UnsetDepthTarget() end

---@param arg1 number
function GraphicsManager:UnsetRenderTarget(arg1) end

function GraphicsManager:UnsetReplacementTexture() end

---@class InputManager
InputManager = {}

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
---@param arg5 number
function InputManager:AddVibration(arg1, arg2, arg3, arg4, arg5) end

function InputManager:ClearInput() end

---@return number
function InputManager:GetCurrentJoyPressed() end

---@return number
function InputManager:GetCurrentKeyPressed() end

---@return number
function InputManager:GetCurrentMousePressed() end

---@return number
function InputManager:GetJoyWAxis() end

---@return number
function InputManager:GetJoyXAxis() end

---@return number
function InputManager:GetJoyYAxis() end

---@return number
function InputManager:GetJoyZAxis() end

---@param arg1 number
---@return number
function InputManager:GetLeftStickDeltaX(arg1) end

---@param arg1 number
---@return number
function InputManager:GetLeftStickDeltaY(arg1) end

---@return number
function InputManager:GetMouseDeltaX() end

---@return number
function InputManager:GetMouseDeltaY() end

---@return number
function InputManager:GetMouseDeltaZ() end

---@param arg1 number
---@return number
function InputManager:GetRightStickDeltaX(arg1) end

---@param arg1 number
---@return number
function InputManager:GetRightStickDeltaY(arg1) end

---@return string
function InputManager:GetSpecialCharacters() end

---@return string
function InputManager:GetWrittenText() end

---@param arg1 number
---@return boolean
function InputManager:IsControllerActive(arg1) end

---@param arg1 number
---@param arg2 number
---@return boolean
function InputManager:IsControllerPressed(arg1, arg2) end

---@param arg1 number
---@param arg2 number
---@return boolean
function InputManager:IsControllerReleased(arg1, arg2) end

---@param arg1 number
---@param arg2 number
---@return boolean
function InputManager:IsControllerTriggered(arg1, arg2) end

---@param arg1 number
---@return boolean
function InputManager:IsJoyPressed(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsJoyReleased(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsJoyTriggered(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsKeyPressed(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsKeyPressedBypass(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsKeyReleased(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsKeyTriggered(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsKeyTriggeredBypass(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsMousePressed(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsMouseReleased(arg1) end

---@param arg1 number
---@return boolean
function InputManager:IsMouseTriggered(arg1) end

---@param arg1 number
function InputManager:PauseInputUntilKeyTriggered(arg1) end

function InputManager:UpdateInput() end

---@class MainEngine
MainEngine = {}

function MainEngine:Break() end

function MainEngine:Exit() end

---@return number
function MainEngine:GetFPS() end

---@return number
function MainEngine:GetFrameTime() end

---@return number
function MainEngine:GetTotalTime() end

---@return number
function MainEngine:GetTrueFrameTime() end

function MainEngine:Quit() end

---@param arg1 number
function MainEngine:SetSpeedScale(arg1) end

---@param arg1 number
function MainEngine:Sleep(arg1) end

---@class Matrix
---@overload fun(): Matrix
---@overload fun(rhs: Matrix|UnsafeMatrix): Matrix
---@overload fun(parameters: {rhs: Matrix|UnsafeMatrix}): Matrix
Matrix = {}

---@class Navigation : Component
---@overload fun(parent_object: Object): Navigation
---@overload fun(parameters: {parent_object: Object}): Navigation
Navigation = {}

---@return number
function Navigation:GetID() end

---@return number
function Navigation:GetTargetID() end

---@return Vector3
function Navigation:Navigate() end

---@param arg1 number
function Navigation:SetWidth(arg1) end

---@class NetworkNode
---@overload fun(program_id: number, connection_timeout: number, debug_name: string): NetworkNode
---@overload fun(parameters: {program_id: number, connection_timeout: number, debug_name: string}): NetworkNode
NetworkNode = {}

---@param arg1 string
---@param arg2 number
function NetworkNode:Connect(arg1, arg2) end

function NetworkNode:Disconnect() end

---@return number
function NetworkNode:GetNextConnectionIP() end

---@return number
function NetworkNode:GetNextConnectionPort() end

---@return number
function NetworkNode:GetNextDataIP() end

---@return number
function NetworkNode:GetNextDataPort() end

---@return number
function NetworkNode:GetNextDisconnectionIP() end

---@return number
function NetworkNode:GetNextDisconnectionPort() end

---@return boolean
function NetworkNode:HasData() end

---@return boolean
function NetworkNode:HasNewConnection() end

---@return boolean
function NetworkNode:HasNewDisconnection() end

---@return boolean
function NetworkNode:IsClosed() end

---@return boolean
function NetworkNode:IsConnected() end

---@return boolean
function NetworkNode:IsListening() end

---@param arg1 number
---@return boolean
function NetworkNode:Listen(arg1) end

function NetworkNode:PopNextConnection() end

function NetworkNode:PopNextDisconnection() end

---@return string
function NetworkNode:ReadData() end

---@param arg1 number
---@param arg2 string
---@param arg3 number
function NetworkNode:SendBroadcast(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@param arg3 string
---@param arg4 number
---@param arg5 number
function NetworkNode:SendTo(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 string
---@param arg2 number
---@param arg3 number
function NetworkNode:SendToAll(arg1, arg2, arg3) end

---@param arg1 number
---@param arg2 number
---@param arg3 string
---@param arg4 number
---@param arg5 number
function NetworkNode:SendToAllExcept(arg1, arg2, arg3, arg4, arg5) end

---@param arg1 number
---@param arg2 number
---@param arg3 string
---@param arg4 number
function NetworkNode:SendToRaw(arg1, arg2, arg3, arg4) end

---@param arg1 number
function NetworkNode:SetDebugMode(arg1) end

---@param arg1 number
function NetworkNode:SetProgramID(arg1) end

---@param arg1 number
function NetworkNode:SetSimulationsPerFrame(arg1) end

---@param arg1 number
function NetworkNode:SetTimeoutTime(arg1) end

---@param arg1 string
function NetworkNode:SimulateFromFile(arg1) end

function NetworkNode:Update() end

---@param arg1 string
function NetworkNode:WritePacketToFile(arg1) end

---@param arg1 string
function NetworkNode:WriteSimulationToFile(arg1) end

---@class Networking
Networking = {}

---@param arg1 NetworkNode
function Networking:SetTextCallback(arg1) end

---@class Object
---@overload fun(): Object
Object = {}

---@param arg1 Component
---@param arg2 string
function Object:AddComponent(arg1, arg2) end

---@param arg1 string
---@return Component
function Object:Get(arg1) end

---@param arg1 string
---@return boolean
function Object:Has(arg1) end

---@class Obstacle : Target
---@overload fun(parent_object: Object, orientation: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3): Obstacle
---@overload fun(parameters: {parent_object: Object, orientation: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3}): Obstacle
Obstacle = {}

---@return number
function Obstacle:GetID() end

---@param arg1 boolean
function Obstacle:consider_distance(arg1) end

---@param arg1 number
function Obstacle:set_maximum_distance(arg1) end

---@param arg1 number
function Obstacle:set_priority(arg1) end

---@class Particle
---@field angle number
---@field angular_velocity number
---@field fadeout number
---@field life number
---@field position Vector3
---@field size number
---@field velocity Vector3
---@overload fun(): Particle
Particle = {}

---@class ParticleSystem
---@overload fun(max_particles: number, texture: string): ParticleSystem
---@overload fun(parameters: {max_particles: number, texture: string}): ParticleSystem
ParticleSystem = {}

---@param arg1 Particle
function ParticleSystem:CreateParticle(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
---@param arg5 number
---@param arg6 number
---@param arg7 number
---@param arg8 Vector3|UnsafeVector3
---@param arg9 Vector3|UnsafeVector3
---@param arg10 number
function ParticleSystem:Generate(arg1, arg2, arg3, arg4, arg5, arg6, arg7, arg8, arg9, arg10) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
---@param arg5 number
---@param arg6 number
---@param arg7 number
---@param arg8 Vector3|UnsafeVector3
---@param arg9 Vector3|UnsafeVector3
---@param arg10 number
function ParticleSystem:GenerateNoRotation(arg1, arg2, arg3, arg4, arg5, arg6, arg7, arg8, arg9, arg10) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
---@param arg5 number
---@param arg6 number
---@param arg7 number
---@param arg8 Vector3|UnsafeVector3
---@param arg9 Vector3|UnsafeVector3
function ParticleSystem:GenerateSegment(arg1, arg2, arg3, arg4, arg5, arg6, arg7, arg8, arg9) end

---@return number
function ParticleSystem:GetNumParticles() end

---@param arg1 number
function ParticleSystem:SetAlphaCutoff(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 boolean
function ParticleSystem:SetBlendMode(arg1, arg2, arg3, arg4) end

---@param arg1 number
function ParticleSystem:SetDrag(arg1) end

---@param arg1 Vector3|UnsafeVector3
function ParticleSystem:SetGravity(arg1) end

---@param arg1 string
function ParticleSystem:SetParticleTexture(arg1) end

---@param arg1 number
function ParticleSystem:SetRandomness(arg1) end

---@class PhysVector3
---@field x number
---@field y number
---@field z number
PhysVector3 = {}

---@class PhysicsManager
PhysicsManager = {}

---@param arg1 boolean
function PhysicsManager:SetSleeping(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return RayQuery
function PhysicsManager:ShootRay(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@param arg3 number
---@return RayQuery
function PhysicsManager:ShootRayIgnoreID(arg1, arg2, arg3) end

---@class RayQuery
---@field collided boolean
---@field distance number
---@field instance_id number
RayQuery = {}

---@class ScreenInfo : DisplayComponent
---@overload fun(parent_object: Object, texture: string): ScreenInfo
---@overload fun(parameters: {parent_object: Object, texture: string}): ScreenInfo
ScreenInfo = {}

---@param arg1 boolean
function ScreenInfo:PreserveAspectRatio(arg1) end

---@param arg1 number
function ScreenInfo:SetAlpha(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function ScreenInfo:SetColor(arg1, arg2, arg3, arg4) end

---@param arg1 number
---@param arg2 number
function ScreenInfo:SetDimensions(arg1, arg2) end

---@param arg1 number
function ScreenInfo:SetHeight(arg1) end

---@param arg1 number
---@param arg2 number
function ScreenInfo:SetPosition(arg1, arg2) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function ScreenInfo:SetPositionAndDimensions(arg1, arg2, arg3, arg4) end

---@param arg1 number
function ScreenInfo:SetRotation(arg1) end

---@param arg1 string
function ScreenInfo:SetTexture(arg1) end

---@param arg1 boolean
function ScreenInfo:SetVisibility(arg1) end

---@param arg1 number
function ScreenInfo:SetWidth(arg1) end

---@param arg1 number
function ScreenInfo:SetZOrder(arg1) end

---@class ScriptingEngineClass
ScriptingEngineClass = {}

---@param arg1 string
function ScriptingEngineClass:Print(arg1) end

function ScriptingEngineClass:StopCallAllInGlobal() end

---@class Sound3D : Component
---@overload fun(parent_object: Object): Sound3D
---@overload fun(parameters: {parent_object: Object}): Sound3D
Sound3D = {}

---@param arg1 number
---@return number
function Sound3D:GetVolume3D(arg1) end

---@param arg1 number
function Sound3D:Pause3D(arg1) end

function Sound3D:PauseAll3D() end

---@param arg1 string
---@return number
function Sound3D:PlaySound3D(arg1) end

---@param arg1 string
---@return number
function Sound3D:PlaySound3DLoop(arg1) end

---@param arg1 string
---@param arg2 number
---@return number
function Sound3D:PlaySoundVolume(arg1, arg2) end

---@param arg1 string
---@param arg2 number
---@return number
function Sound3D:PlaySoundVolumeLoop(arg1, arg2) end

---@param arg1 number
---@param arg2 number
function Sound3D:SetVolume3D(arg1, arg2) end

---@param arg1 number
function Sound3D:SetVolumeAll3D(arg1) end

---@param arg1 number
function Sound3D:Stop3D(arg1) end

function Sound3D:StopAll3D() end

---@param arg1 number
function Sound3D:StopLoop3D(arg1) end

function Sound3D:StopLoopAll3D() end

---@param arg1 number
function Sound3D:Unpause3D(arg1) end

function Sound3D:UnpauseAll3D() end

---@class StaticMesh : Component
---@overload fun(parent_object: Object, mesh_name: string): StaticMesh
---@overload fun(parameters: {parent_object: Object, mesh_name: string}): StaticMesh
StaticMesh = {}

---@param arg1 number
---@return CollisionEntry
function StaticMesh:GetCollision(arg1) end

---@return number
function StaticMesh:GetInstanceID() end

---@return number
function StaticMesh:GetNumCollisions() end

---@return Vector3
function StaticMesh:GetPosition() end

---@return Matrix
function StaticMesh:GetTransform() end

---@return Vector3
function StaticMesh:GetVelocity() end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return number
function StaticMesh:RayIntersect(arg1, arg2) end

---@class StaticObject : Component
---@overload fun(parent_object: Object, position: Vector3|UnsafeVector3, orientation: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3): StaticObject
---@overload fun(parameters: {parent_object: Object, position: Vector3|UnsafeVector3, orientation: Vector3|UnsafeVector3, dimensions: Vector3|UnsafeVector3}): StaticObject
StaticObject = {}

---@param arg1 number
---@return CollisionEntry
function StaticObject:GetCollision(arg1) end

---@return number
function StaticObject:GetInstanceID() end

---@return number
function StaticObject:GetNumCollisions() end

---@return Vector3
function StaticObject:GetPosition() end

---@return Matrix
function StaticObject:GetTransform() end

---@return Vector3
function StaticObject:GetVelocity() end

---@class Target : Component
---@overload fun(parent_object: Object): Target
---@overload fun(parameters: {parent_object: Object}): Target
Target = {}

---@return number
function Target:GetID() end

---@param arg1 Vector3|UnsafeVector3
function Target:calculate_distance(arg1) end

---@param arg1 boolean
function Target:consider_distance(arg1) end

---@param arg1 number
function Target:set_maximum_distance(arg1) end

---@param arg1 number
function Target:set_priority(arg1) end

---@class TextInfo : DisplayComponent
---@overload fun(parent_object: Object): TextInfo
---@overload fun(parameters: {parent_object: Object}): TextInfo
TextInfo = {}

---@param arg1 number
function TextInfo:AlignHorizontal(arg1) end

---@param arg1 number
function TextInfo:AlignVertical(arg1) end

---@param arg1 boolean
function TextInfo:AllowClipping(arg1) end

---@return number
function TextInfo:GetZOrder() end

---@param arg1 boolean
function TextInfo:PreserveAspectRatio(arg1) end

---@param arg1 number
---@param arg2 number
function TextInfo:SetCenter(arg1, arg2) end

---@param arg1 number
function TextInfo:SetColor(arg1) end

---@param arg1 string
function TextInfo:SetFont(arg1) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function TextInfo:SetPositionAndDimensions(arg1, arg2, arg3, arg4) end

---@param arg1 number
---@param arg2 number
---@param arg3 number
---@param arg4 number
function TextInfo:SetRectangle(arg1, arg2, arg3, arg4) end

---@param arg1 number
function TextInfo:SetSize(arg1) end

---@param arg1 string
function TextInfo:SetText(arg1) end

---@param arg1 number
function TextInfo:SetZOrder(arg1) end

---@param arg1 boolean
function TextInfo:SingleLineMode(arg1) end

---@param arg1 boolean
function TextInfo:WordWrap(arg1) end

---@class UnsafeMatrix
---@overload fun(): UnsafeMatrix
UnsafeMatrix = {}

---@class UnsafeVector2
---@overload fun(): UnsafeVector2
UnsafeVector2 = {}

---@class UnsafeVector3
---@overload fun(): UnsafeVector3
UnsafeVector3 = {}

---@class UnsafeVector4
---@overload fun(): UnsafeVector4
UnsafeVector4 = {}

---@class Vector2
---@field x number
---@field y number
---@overload fun(): Vector2
---@overload fun(x: number, y: number): Vector2
---@overload fun(parameters: {x: number, y: number}): Vector2
---@overload fun(rhs: Vector2|UnsafeVector2): Vector2
---@overload fun(parameters: {rhs: Vector2|UnsafeVector2}): Vector2
Vector2 = {}

---@class Vector3
---@field x number
---@field y number
---@field z number
---@overload fun(): Vector3
---@overload fun(x: number, y: number, z: number): Vector3
---@overload fun(parameters: {x: number, y: number, z: number}): Vector3
---@overload fun(rhs: Vector3|UnsafeVector3): Vector3
---@overload fun(parameters: {rhs: Vector3|UnsafeVector3}): Vector3
Vector3 = {}

---@class Vector4
---@field w number
---@field x number
---@field y number
---@field z number
---@overload fun(): Vector4
Vector4 = {}

---@class Video
---@overload fun(filename: string): Video
---@overload fun(parameters: {filename: string}): Video
Video = {}

---@return boolean
function Video:IsPlaying() end

function Video:Play() end

function Video:Stop() end

---@param arg1 number
---@return string
_G["NetworkNode::IPToString"] = function(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return Vector3
function Vec3Add(arg1, arg2) end

---@return Vector3
function Vec3CreateRandom() end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return number
function Vec3Distance(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return number
function Vec3Dot(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@return number
function Vec3GetX(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@return number
function Vec3GetY(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@return number
function Vec3GetZ(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return number
function Vec3HorizontalDistance(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return number
function Vec3HorizontalSqDistance(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@return boolean
function Vec3IsGood(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@return number
function Vec3Length(arg1) end

---@param arg1 Vector3|UnsafeVector3
function Vec3MakeValid(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@overload fun(arg1: Vector3|UnsafeVector3, arg2: Vector3|UnsafeVector3)
function Vec3Normalize(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 number
---@return Vector3
function Vec3Scale(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 number
function Vec3SetX(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 number
function Vec3SetY(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 number
function Vec3SetZ(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return number
function Vec3SqDistance(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@return number
function Vec3SqLen(arg1) end

---@param arg1 Vector3|UnsafeVector3
---@param arg2 Vector3|UnsafeVector3
---@return Vector3
function Vec3Subtract(arg1, arg2) end

---@param arg1 Vector3|UnsafeVector3
---@return string
function Vec3ToString(arg1) end

---@type AIManager
AI = nil

---@type AssetManagerManager
AssetManager = nil

---@type AudioManager
Audio = nil

---@type MainEngine
Engine = nil

---@type GraphicsManager
Graphics = nil

---@type InputManager
Input = nil

---@type Networking
Network = nil

---@type PhysicsManager
Physics = nil

---@type ScriptingEngineClass
ScriptEngine = nil

---@enum Keys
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

---@enum MouseButtons
MouseButtons = {
  Left = 0,
  Right = 1,
  Middle = 2,
  Extra = 3,
}

---@enum PadButtons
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

