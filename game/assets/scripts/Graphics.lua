-- Names for the device codes the global Graphics (class GraphicsManager) takes, run once when
-- the graphics manager registers. The codes are Direct3D's, so pipelines keep their numbers.

-- Clear flags, added together for Graphics:Clear.
D3DCLEAR_TARGET = 1
D3DCLEAR_ZBUFFER = 2
D3DCLEAR_STENCIL = 4

-- Surface formats for render and depth targets.
D3DFMT_R8G8B8 = 20
D3DFMT_A8R8G8B8 = 21
D3DFMT_X8R8G8B8 = 22
D3DFMT_R5G6B5 = 23
D3DFMT_A2R10G10B10 = 35
D3DFMT_A16B16G16R16 = 36
D3DFMT_G16R16 = 34
D3DFMT_L8 = 50
D3DFMT_R16F = 111
D3DFMT_G16R16F = 112
D3DFMT_A16B16G16R16F = 113
D3DFMT_R32F = 114
D3DFMT_G32R32F = 115
D3DFMT_A32B32G32R32F = 116
D3DFMT_D16 = 80
D3DFMT_D24X8 = 77
D3DFMT_D24S8 = 75
D3DFMT_D32 = 71

-- A packed colour for Graphics:Clear from channels in 0..1.
function ARGB(a, r, g, b)
  local function channel(value)
    return math.floor(math.max(0, math.min(1, value)) * 255 + 0.5)
  end
  return ((channel(a) * 256 + channel(r)) * 256 + channel(g)) * 256 + channel(b)
end
