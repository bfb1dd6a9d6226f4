/*
 * Implements the OpenGL debug bar renderer on Dear ImGui's OpenGL 3 back end. CreateFor starts the
 * back end only for GL devices, NewFrame and Render forward to it, and Render first mirrors the
 * draw lists whenever the current clip origin is upper-left.
 */
#include "tools/GLDebugUIRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/Log.h"
#include "gfx/GLDevice.h"

namespace Nimbic {
namespace {

bool ClipOriginIsUpperLeft() {
  // Without GL 4.5 or GL_ARB_clip_control the clip origin cannot be changed, so it is taken as
  // lower-left.
  if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) return false;
  GLint origin = GL_LOWER_LEFT;
  glGetIntegerv(GL_CLIP_ORIGIN, &origin);
  return origin == GL_UPPER_LEFT;
}

// Mirrors vertices and clip rectangles top to bottom within the display.
void MirrorVertically(ImDrawData& drawData) {
  // Each y maps to top + bottom - y, so with top 0 and bottom 600 a vertex at 100 moves to 500. A
  // clip rectangle's top and bottom swap so that it stays ordered.
  const float top = drawData.DisplayPos.y;
  const float bottom = drawData.DisplayPos.y + drawData.DisplaySize.y;
  for (int list = 0; list < drawData.CmdListsCount; ++list) {
    ImDrawList& drawList = *drawData.CmdLists[list];
    for (ImDrawVert& vertex : drawList.VtxBuffer) vertex.pos.y = top + bottom - vertex.pos.y;
    for (ImDrawCmd& command : drawList.CmdBuffer) {
      const float clipTop = command.ClipRect.y;
      command.ClipRect.y = top + bottom - command.ClipRect.w;
      command.ClipRect.w = top + bottom - clipTop;
    }
  }
}

}  // namespace

std::unique_ptr<DebugUIRenderer> GLDebugUIRenderer::CreateFor(gfx::Device* device) {
  // A null device or one that is not a GL device gets no renderer.
  if (!dynamic_cast<gfx::GLDevice*>(device)) return nullptr;
  if (!ImGui_ImplOpenGL3_Init("#version 330")) {
    Log(LogOnce, "DebugUI: the OpenGL drawing of the debug bars could not start; they are not shown.\n");
    return nullptr;
  }
  return std::unique_ptr<DebugUIRenderer>(new GLDebugUIRenderer());
}

GLDebugUIRenderer::~GLDebugUIRenderer() { ImGui_ImplOpenGL3_Shutdown(); }

void GLDebugUIRenderer::NewFrame() { ImGui_ImplOpenGL3_NewFrame(); }

void GLDebugUIRenderer::Render(ImDrawData& drawData) {
  if (ClipOriginIsUpperLeft()) MirrorVertically(drawData);
  ImGui_ImplOpenGL3_RenderDrawData(&drawData);
}

}  // namespace Nimbic
