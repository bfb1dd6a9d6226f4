// Debug shapes (boxes, spheres, cones, points, meshes). The shape vertex is 56 bytes:
// position (float3, location 0), normal (float3 at 12, location 3), texture coordinate
// (float2 at 24, location 8), tangent (float3 at 32, location 5), binormal (float3 at 44,
// location 6). Parameters are set by name; g_Distance scales a point with its distance from
// the camera so it keeps its size on screen. Debug meshes bring positions only: without a
// normal they are drawn unlit.

float g_Fade : DEBUG_FADE = 1.0;
float4 g_Color : DEBUG_COLOR = { 1, 1, 1, 1 };
float4x4 g_WorldView : DEBUG_WORLD_VIEW;
float4x4 g_Projection : DEBUG_PROJECTION;
float4x4 g_WorldViewInverseTranspose : DEBUG_WORLD_VIEW_INVERSE_TRANSPOSE;
float g_Distance : DEBUG_DISTANCE = 1.0;
texture g_DiffuseTex : DEBUG_DIFFUSE_TEXTURE;
sampler2D g_Diffuse = sampler_state {
  Texture = <g_DiffuseTex>;
  MinFilter = Linear; MagFilter = Linear; MipFilter = None;
  AddressU = Wrap; AddressV = Wrap;
};

vertex_shader VS_Shape {
  layout(location = 0) in vec3 position;
  layout(location = 3) in vec3 normal;
  layout(location = 8) in vec2 texcoord0;
  out vec3 viewNormal;
  out vec2 uv;
  void main() {
    vec4 view = g_WorldView * vec4(position * g_Distance, 1.0);
    gl_Position = g_Projection * view;
    viewNormal = (g_WorldViewInverseTranspose * vec4(normal, 0.0)).xyz;
    uv = texcoord0;
  }
}

pixel_shader PS_Colored {
  in vec3 viewNormal;
  in vec2 uv;
  out vec4 color;
  void main() {
    float light = dot(viewNormal, viewNormal) > 1e-12 ? 0.4 + 0.6 * abs(normalize(viewNormal).z) : 1.0;
    color = vec4(g_Color.rgb * light, g_Color.a * g_Fade);
  }
}

pixel_shader PS_Textured {
  in vec3 viewNormal;
  in vec2 uv;
  out vec4 color;
  void main() {
    float light = dot(viewNormal, viewNormal) > 1e-12 ? 0.4 + 0.6 * abs(normalize(viewNormal).z) : 1.0;
    vec4 texel = texture(g_Diffuse, uv);
    color = vec4(texel.rgb * light, texel.a * g_Fade);
  }
}

technique DrawShapeColored {
  pass P0 {
    VertexShader = VS_Shape;
    PixelShader = PS_Colored;
    AlphaBlendEnable = true;
    SrcBlend = SrcAlpha;
    DestBlend = InvSrcAlpha;
  }
}

technique DrawShapeTextured {
  pass P0 {
    VertexShader = VS_Shape;
    PixelShader = PS_Textured;
    AlphaBlendEnable = true;
    SrcBlend = SrcAlpha;
    DestBlend = InvSrcAlpha;
  }
}
