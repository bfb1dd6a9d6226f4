#pragma once
// The front end of the effect language. An effect file holds, in any order:
//
//   float4x4 g_WorldViewProject : WORLD_VIEW_PROJECT_MATRIX;     parameter with a semantic
//   float4x3 g_Bones[50] : BONE_MATRICES;                       array parameter
//   float g_Fade : FADE = 1.0;                                  initial value ({ a, b, ... } for several)
//   texture g_DiffuseTex : DIFFUSE_TEXTURE;                     texture, set by name from the engine
//   sampler2D g_Diffuse = sampler_state {                       sampler reading that texture
//     Texture = <g_DiffuseTex>; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp;
//   };
//   vertex_shader VS_Static { ...GLSL 330 ... }                 stage code; the version line and
//   pixel_shader PS_Textured { ...GLSL 330 ... }                the uniforms are added for it
//   technique DrawStatic {
//     pass P0 { VertexShader = VS_Static; PixelShader = PS_Textured; ZWriteEnable = false; }
//   }
//
// Sizes are Direct3D's: four bytes per scalar (bool included), so float4x3 is 48 bytes.
#include <string>
#include <string_view>

#include "gfx/EffectDescription.h"

namespace Nimbic::gfx {

// Fills effect from text. On failure returns false and puts "effect(line): error: ..." lines
// into messages; effect is then incomplete and must not be used. A success may still add
// "effect(line): warning: ..." lines.
bool ParseEffect(std::string_view text, EffectDescription& effect, std::string& messages);

}  // namespace Nimbic::gfx
