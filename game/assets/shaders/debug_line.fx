// Debug lines. A line vertex is 16 bytes: position (float3, location 0) and a packed ARGB
// colour (location 7, read as normalised red, green, blue, alpha).

float4x4 g_WorldViewProject : DEBUG_WORLD_VIEW_PROJECT;

vertex_shader VS_Line {
  layout(location = 0) in vec3 position;
  layout(location = 7) in vec4 lineColor;
  out vec4 color;
  void main() {
    gl_Position = g_WorldViewProject * vec4(position, 1.0);
    color = lineColor;
  }
}

pixel_shader PS_Line {
  in vec4 color;
  out vec4 fragment;
  void main() { fragment = color; }
}

technique DrawLine {
  pass P0 { VertexShader = VS_Line; PixelShader = PS_Line; }
}
