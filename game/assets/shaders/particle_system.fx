// Particles drawn as point sprites. A particle vertex is position (location 0), velocity
// (texture coordinate 0, location 8), angle / angular velocity / life / fade-out (texture
// coordinate 1, location 9) and size (point size, location 4). The blend states are set by
// the particle system itself.

float4x4 g_ViewProject : VIEW_PROJECT_MATRIX;
float g_ScreenWidth : SCREEN_WIDTH = 800;
float g_AlphaCutoff : ALPHA_CUTOFF;

texture g_ParticleTexture : DIFFUSE_TEXTURE;
sampler2D g_Particle = sampler_state {
  Texture = <g_ParticleTexture>;
  MinFilter = Linear; MagFilter = Linear; MipFilter = None;
  AddressU = Clamp; AddressV = Clamp;
};

vertex_shader VS_Particle {
  layout(location = 0) in vec3 position;
  layout(location = 9) in vec4 spin;  // angle, angular velocity, life, fade-out
  layout(location = 4) in float size;
  out float angle;
  out float fade;
  void main() {
    gl_Position = g_ViewProject * vec4(position, 1.0);
    // The size is in world units: a pixel size that shrinks with distance.
    gl_PointSize = max(size * g_ScreenWidth / max(gl_Position.w, 0.001), 1.0);
    angle = spin.x;
    fade = spin.w > 0.0 ? clamp(spin.z / spin.w, 0.0, 1.0) : 1.0;
  }
}

pixel_shader PS_Particle {
  in float angle;
  in float fade;
  out vec4 color;
  void main() {
    float c = cos(angle), s = sin(angle);
    vec2 uv = mat2(c, s, -s, c) * (gl_PointCoord - 0.5) + 0.5;
    vec4 texel = texture(g_Particle, uv);
    if (texel.a <= g_AlphaCutoff) discard;
    color = vec4(texel.rgb, texel.a * fade);
  }
}

technique DrawParticle {
  pass P0 { VertexShader = VS_Particle; PixelShader = PS_Particle; CullMode = None; }
}
