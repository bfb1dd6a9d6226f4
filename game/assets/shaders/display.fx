// The display shader: models drawn by display components (DrawStatic, DrawSkinned) and
// screen images (DrawSprite). Matrices are the engine's row-vector ones, so "m * v" here is
// "v times m". Vertex inputs sit at the device's fixed locations: position 0, blend weights 1,
// blend indices 2, normal 3, colour 7, texture coordinate 0 at 8.
// A model's colour is its material's diffuse colour times its vertex colour (when its vertices
// carry one: VERTEX_COLORS is 1) times its diffuse texture (white when the material has none).

float4x4 g_ViewProject : VIEW_PROJECT_MATRIX;
float4x4 g_World : WORLD_MATRIX;
float4x4 g_WorldInverseTranspose : WORLD_INVERSE_TRANSPOSE_MATRIX;
float g_ModelScale : MODEL_SCALE = 1.0;
float4x3 g_Bones[50] : BONE_MATRIX_ARRAY;
float4 g_MaterialDiffuse : MATERIAL_DIFFUSE = { 1, 1, 1, 1 };
float g_VertexColors : VERTEX_COLORS = 0.0;
float2 g_ScreenTexels : SCREEN_TEXELS;
float4 g_SpriteData : SPRITE_DATA;
float g_SpriteRotation : SPRITE_ROTATION;
float4 g_SpriteColor : SPRITE_COLOR = { 1, 1, 1, 1 };

texture g_DiffuseTexture : DIFFUSE_TEXTURE;
sampler2D g_Diffuse = sampler_state {
  Texture = <g_DiffuseTexture>;
  MinFilter = Linear; MagFilter = Linear; MipFilter = None;
  AddressU = Wrap; AddressV = Wrap;
};
sampler2D g_Sprite = sampler_state {
  Texture = <g_DiffuseTexture>;
  MinFilter = Linear; MagFilter = Linear; MipFilter = None;
  AddressU = Clamp; AddressV = Clamp;
};

vertex_shader VS_Static {
  layout(location = 0) in vec3 position;
  layout(location = 3) in vec3 normal;
  layout(location = 7) in vec4 color0;
  layout(location = 8) in vec2 texcoord0;
  out vec3 worldNormal;
  out vec2 uv;
  out vec4 tint;
  void main() {
    tint = g_MaterialDiffuse * mix(vec4(1.0), color0, g_VertexColors);
    vec4 world = g_World * vec4(position * g_ModelScale, 1.0);
    gl_Position = g_ViewProject * world;
    worldNormal = (g_WorldInverseTranspose * vec4(normal, 0.0)).xyz;
    uv = texcoord0;
  }
}

vertex_shader VS_Skinned {
  layout(location = 0) in vec3 position;
  layout(location = 1) in vec4 blendWeights;
  layout(location = 2) in vec4 blendIndices;
  layout(location = 3) in vec3 normal;
  layout(location = 7) in vec4 color0;
  layout(location = 8) in vec2 texcoord0;
  out vec3 worldNormal;
  out vec2 uv;
  out vec4 tint;
  void main() {
    tint = g_MaterialDiffuse * mix(vec4(1.0), color0, g_VertexColors);
    vec3 skinned = vec3(0.0);
    vec3 skinnedNormal = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
      mat4x3 bone = g_Bones[int(blendIndices[i])];
      skinned += blendWeights[i] * (bone * vec4(position, 1.0));
      skinnedNormal += blendWeights[i] * (bone * vec4(normal, 0.0));
    }
    vec4 world = g_World * vec4(skinned * g_ModelScale, 1.0);
    gl_Position = g_ViewProject * world;
    worldNormal = (g_WorldInverseTranspose * vec4(skinnedNormal, 0.0)).xyz;
    uv = texcoord0;
  }
}

pixel_shader PS_Lit {
  in vec3 worldNormal;
  in vec2 uv;
  in vec4 tint;
  out vec4 color;
  void main() {
    vec3 light = normalize(vec3(0.3, 1.0, -0.4));
    float diffuse = 0.35 + 0.65 * max(dot(normalize(worldNormal), light), 0.0);
    vec4 albedo = texture(g_Diffuse, uv) * tint;
    color = vec4(albedo.rgb * diffuse, albedo.a);
  }
}

// SPRITE_DATA: centre x, centre y (clip space), height, width (fractions of the screen).
vertex_shader VS_Sprite {
  layout(location = 0) in vec4 position;
  layout(location = 8) in vec2 texcoord0;
  out vec2 uv;
  void main() {
    float c = cos(g_SpriteRotation), s = sin(g_SpriteRotation);
    vec2 corner = position.xy * vec2(g_SpriteData.w, g_SpriteData.z);
    gl_Position = vec4(mat2(c, s, -s, c) * corner + g_SpriteData.xy, 0.0, 1.0);
    uv = texcoord0;
  }
}

pixel_shader PS_Sprite {
  in vec2 uv;
  out vec4 color;
  void main() { color = texture(g_Sprite, uv) * g_SpriteColor; }
}

technique DrawStatic {
  pass P0 { VertexShader = VS_Static; PixelShader = PS_Lit; }
}

technique DrawSkinned {
  pass P0 { VertexShader = VS_Skinned; PixelShader = PS_Lit; }
}

technique DrawSprite {
  pass P0 {
    VertexShader = VS_Sprite;
    PixelShader = PS_Sprite;
    ZEnable = false;
    CullMode = None;
    AlphaBlendEnable = true;
    SrcBlend = SrcAlpha;
    DestBlend = InvSrcAlpha;
  }
}
