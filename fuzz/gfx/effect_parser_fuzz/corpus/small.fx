float4x4 g_WVP : WORLD_VIEW_PROJECT_MATRIX;
float4x3 g_Bones[2] : BONES;
float4 g_Color : COLOR = { 1, 0.5, 0, 1 };
bool g_On : ON = true;
texture g_Tex : DIFFUSE_TEXTURE;
sampler2D g_Sampler = sampler_state { Texture = <g_Tex>; MinFilter = Linear; AddressU = Clamp; };
vertex_shader VS { layout(location = 0) in vec3 p; void main() { gl_Position = g_WVP * vec4(p, 1.0); } }
pixel_shader PS { out vec4 c; void main() { c = texture(g_Sampler, vec2(0.5)) * g_Color; /* } */ } }
technique T { pass P { VertexShader = VS; PixelShader = PS; ZEnable = false; CullMode = CW; BlendOp = Max; } }
