/*
 * Builds Dear ImGui frames from the tweak bars in a private ImGui context. Each entry point makes
 * that context current for its duration and then restores the previous one. Draw sets the display
 * size and delta time, lets the input feed write mouse and key state, lays out each visible bar as
 * a window and hands the draw data to the renderer when there is one. DrawBar chooses placement
 * and colours and places rows at fixed heights, DrawItem lays out the label and the value, and
 * DrawValue picks a widget by value type and writes edits back through the item.
 */
#include "tools/DebugUIPresenter.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "tools/GLDebugUIRenderer.h"

namespace Nimbic {
namespace {

// A label of spaces only takes no room: the value uses the whole row.
bool IsBlank(const std::string& text) {
  // An empty label also counts as blank, since all_of over no characters is true.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

ImU32 ToImGuiColor(uint32_t argb) {
  // Reorders ARGB into ImGui's packing, with red, green and blue from bits 16, 8 and 0 and alpha
  // from the top byte; for example, 0x80FF0000 gives red 255, green 0, blue 0 and alpha 128.
  return IM_COL32(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, argb >> 24);
}

uint32_t FromImGuiColor(const ImVec4& c) {
  // Each float channel is clamped to 0..1 and rounded to a byte (0.5 gives 127.5 + 0.5, truncated
  // to 128), then the bytes are packed back as ARGB.
  const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.w) << 24 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

// Makes a context current for one scope and restores whatever was current before, on every path
// out of the scope.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* context) : mPrevious(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(mPrevious); }

 private:
  ImGuiContext* mPrevious;
};

}  // namespace

DebugUIPresenter::DebugUIPresenter() {
  // The context is switched by hand here and restored at the end, so building a presenter leaves
  // the caller's current context in place.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  mContext = ImGui::CreateContext();
  ImGui::SetCurrentContext(mContext);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // bars are placed by the program, never from a file
  io.LogFilename = nullptr;
  io.BackendPlatformName = "nimbic";
  // Draw lists of more than 65536 vertices (a tall console) are split by vertex offset; the
  // OpenGL back end draws them so, and without a renderer nothing is drawn at all.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGuiInputFeed::MapKeys(io);
  io.Fonts->Build();
  ImGuiStyle& style = ImGui::GetStyle();
  // Tight padding and no vertical item spacing keep the drawn rows within the fixed heights that
  // DrawBar steps by.
  style.FramePadding = ImVec2(4.0f, 1.0f);
  style.WindowPadding = ImVec2(6.0f, 4.0f);
  style.ItemSpacing = ImVec2(4.0f, 0.0f);
  style.WindowRounding = 0.0f;
  ImGui::SetCurrentContext(previous);
}

DebugUIPresenter::~DebugUIPresenter() {
  // The renderer's shutdown needs this context current, so the renderer is reset inside the scope.
  ContextScope scope(mContext);
  mRenderer.reset();
  // Nothing is current while the context is destroyed; the scope restores the earlier context on
  // exit.
  ImGui::SetCurrentContext(nullptr);
  ImGui::DestroyContext(mContext);
}

void DebugUIPresenter::UseDevice(gfx::Device* device) {
  ContextScope scope(mContext);
  // The old renderer shuts its back end down before the new one starts, so two back ends never
  // share the context.
  mRenderer.reset();
  mRenderer = GLDebugUIRenderer::CreateFor(device);
}

void DebugUIPresenter::HandleEvent(const SDL_Event& event) {
  ContextScope scope(mContext);
  mInput.Handle(event, ImGui::GetIO());
}

void DebugUIPresenter::Draw(TweakBarSet& bars, float secondsSinceLastDraw) {
  ContextScope scope(mContext);
  ImGuiIO& io = ImGui::GetIO();
  // Negative window sizes become 0; after OnLostDevice the bar set's size is 0 by 0.
  io.DisplaySize = ImVec2(static_cast<float>(std::max(bars.GetWindowWidth(), 0)),
                          static_cast<float>(std::max(bars.GetWindowHeight(), 0)));
  // ImGui needs a positive delta time, so 0 or a negative frame time becomes 1/60 s.
  io.DeltaTime = secondsSinceLastDraw > 0.0f ? secondsSinceLastDraw : 1.0f / 60.0f;
  // Input is written before NewFrame so that this frame sees the presses gathered since the last
  // one and any synthetic click.
  mInput.BeginFrame(io);
  if (mRenderer) mRenderer->NewFrame();
  ImGui::NewFrame();
  // Only the bars that DrawBar actually shows are counted.
  mDrawnBars = 0;
  for (std::size_t i = 0; i < bars.Count(); ++i) DrawBar(bars.At(i));
  const ImGuiContext& g = *mContext;
  // A text field has the keyboard when the active widget is the one that ImGui's text input state
  // belongs to; this is read from ImGui internals while the frame is still open.
  mTextFieldActive = g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId;
  ImGui::Render();
  // Without a renderer the frame is still rendered into draw data, but nothing is drawn.
  if (mRenderer) mRenderer->Render(*ImGui::GetDrawData());
}

void DebugUIPresenter::DrawBar(TweakBar& bar) {
  const TweakBarProperties& p = bar.Properties();
  // Hidden bars are neither read nor counted, and no window is submitted for them.
  if (!p.visible) return;
  // Values are read from their sources only after TweakBar::Add has marked the bar stale, and then
  // once.
  bar.ReadValuesIfStale();
  ++mDrawnBars;

  // The program's placement holds until the user moves or resizes a bar that allows it; a new
  // placement from the program holds again.
  auto applied = mAppliedPlacement.find(bar.GetName());
  // A bar's placement serial rises on each Move or Resize, so a serial that differs from the last
  // one applied means the program placed the bar since the last draw. A bar never drawn before
  // also counts as changed.
  const bool placementChanged = applied == mAppliedPlacement.end() || applied->second != bar.PlacementSerial();
  if (placementChanged) mAppliedPlacement[bar.GetName()] = bar.PlacementSerial();
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(p.x), static_cast<float>(p.y)),
                          placementChanged || !p.movable ? ImGuiCond_Always : ImGuiCond_Once);
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(p.width), static_cast<float>(p.height)),
                           placementChanged || !p.resizable ? ImGuiCond_Always : ImGuiCond_Once);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings;
  if (!p.movable) flags |= ImGuiWindowFlags_NoMove;
  if (!p.resizable) flags |= ImGuiWindowFlags_NoResize;
  if (!p.iconifiable) flags |= ImGuiWindowFlags_NoCollapse;
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(p.red, p.green, p.blue, p.alpha));
  // ImGui shows the text before ### and builds the window ID from the bar name alone, so
  // relabelling a bar keeps its window, position and size.
  const std::string title = bar.ShownLabel() + "###" + bar.GetName();
  if (ImGui::Begin(title.c_str(), nullptr, flags)) {
    // The bar is raised on every frame it is drawn, so an always-on-top bar comes back to the
    // front after another window is clicked.
    if (p.alwaysTop) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    // Dark lines on a light bar, light lines on a dark one; the title keeps its own colours.
    const bool lightBar = 0.299f * p.red + 0.587f * p.green + 0.114f * p.blue > 150.0f;
    ImGui::PushStyleColor(ImGuiCol_Text, lightBar ? IM_COL32(0, 0, 0, 255) : IM_COL32(255, 255, 255, 255));
    const float contentWidth = ImGui::GetContentRegionAvail().x;
    // A fixed values width is capped at the content width. With 0 ("fit"), values get 55% of the
    // row, so 200 pixels of content give 110 for values and 90 for labels.
    const float valueWidth = p.valuesWidth > 0 ? std::min(static_cast<float>(p.valuesWidth), contentWidth)
                                               : contentWidth * 0.55f;
    const float labelWidth = contentWidth - valueWidth;
    // Rows are placed absolutely from the bar's top, so a row's y depends only on the rows and
    // separators before it; the item after one row and one separator starts at 19 + 15 + 16 = 50.
    float rowTop = kFirstRowTop;
    std::vector<TweakItem>& items = bar.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Index IDs keep the ##value widgets of different rows apart even when shown labels repeat.
      ImGui::PushID(static_cast<int>(i));
      ImGui::SetCursorPosY(rowTop);
      if (items[i].kind == TweakItem::Kind::Separator) {
        // The separator line is drawn in the middle of its 16-pixel slot.
        ImGui::SetCursorPosY(rowTop + kSeparatorHeight / 2.0f);
        ImGui::Separator();
        rowTop += kSeparatorHeight;
      } else {
        DrawItem(items[i], labelWidth, valueWidth);
        rowTop += kRowHeight;
      }
      ImGui::PopID();
    }
    ImGui::PopStyleColor();
  }
  // End and the outer PopStyleColor run whether or not Begin returned true; the text colour is
  // pushed and popped only inside.
  ImGui::End();
  ImGui::PopStyleColor();
}

void DebugUIPresenter::DrawItem(TweakItem& item, float labelWidth, float valueWidth) {
  const std::string& label = item.ShownLabel();
  if (item.kind == TweakItem::Kind::Button) {
    // A button without a callback is drawn as plain text, which gives read-only lines.
    if (!item.button) {
      ImGui::TextUnformatted(label.c_str());
    } else if (ImGui::Button(label.c_str())) {
      // The callback runs during layout, inside the frame that saw the click.
      item.button(item.client);
    }
    return;
  }
  float width = valueWidth;
  // A blank label draws no text, and the value takes the whole remaining width.
  if (IsBlank(label)) {
    width = ImGui::GetContentRegionAvail().x;
  } else {
    ImGui::TextUnformatted(label.c_str());
    // Moves the value to a fixed column, window padding plus the label width, so values line up
    // across rows.
    ImGui::SameLine(ImGui::GetStyle().WindowPadding.x + labelWidth);
  }
  DrawValue(item, width);
}

void DebugUIPresenter::DrawValue(TweakItem& item, float width) {
  TweakValue& value = item.value;
  // Values that cannot be edited are shown as text: strings as they are, all other types through
  // Format.
  if (!item.IsEditable()) {
    if (value.GetType() == TweakType::String) {
      ImGui::TextUnformatted(value.As<std::string>().c_str());
    } else {
      ImGui::TextUnformatted(value.Format().c_str());
    }
    return;
  }
  // The width applies to the widget that the case below creates.
  ImGui::SetNextItemWidth(width);
  bool changed = false;
  switch (value.GetType()) {
    case TweakType::Bool: changed = ImGui::Checkbox("##value", &value.As<bool>()); break;
    case TweakType::Char: {
      // The two-byte buffer allows exactly one character; clearing the field stores '\0'.
      char text[2] = {value.As<char>(), '\0'};
      changed = ImGui::InputText("##value", text, sizeof text);
      if (changed) value.As<char>() = text[0];
      break;
    }
    case TweakType::Color32: {
      // The colour is converted to float RGBA for the editor and converted back to ARGB only on a
      // change, so an untouched colour is never rounded.
      const ImVec4 shown = ImGui::ColorConvertU32ToFloat4(ToImGuiColor(value.As<TweakColor32>().argb));
      float rgba[4] = {shown.x, shown.y, shown.z, shown.w};
      changed = ImGui::ColorEdit4("##value", rgba);
      if (changed) value.As<TweakColor32>().argb = FromImGuiColor(ImVec4(rgba[0], rgba[1], rgba[2], rgba[3]));
      break;
    }
    case TweakType::Color3f: changed = ImGui::ColorEdit3("##value", &value.As<TweakColor3f>().r); break;
    case TweakType::Color4f: changed = ImGui::ColorEdit4("##value", &value.As<TweakColor4f>().r); break;
    case TweakType::Dir3f: changed = ImGui::InputFloat3("##value", &value.As<TweakDir3f>().x); break;
    case TweakType::Quat4f: changed = ImGui::InputFloat4("##value", &value.As<TweakQuat4f>().x); break;
    // Double vectors go through InputScalarN on the raw data, with 3 or 4 components.
    case TweakType::Dir3d: changed = ImGui::InputScalarN("##value", ImGuiDataType_Double, value.Data(), 3); break;
    case TweakType::Quat4d: changed = ImGui::InputScalarN("##value", ImGuiDataType_Double, value.Data(), 4); break;
    case TweakType::Double: changed = ImGui::InputScalar("##value", ImGuiDataType_Double, value.Data()); break;
    case TweakType::Float: changed = ImGui::InputScalar("##value", ImGuiDataType_Float, value.Data()); break;
    case TweakType::Int8: changed = ImGui::InputScalar("##value", ImGuiDataType_S8, value.Data()); break;
    case TweakType::Uint8: changed = ImGui::InputScalar("##value", ImGuiDataType_U8, value.Data()); break;
    case TweakType::Int16: changed = ImGui::InputScalar("##value", ImGuiDataType_S16, value.Data()); break;
    case TweakType::Uint16: changed = ImGui::InputScalar("##value", ImGuiDataType_U16, value.Data()); break;
    case TweakType::Int32: changed = ImGui::InputScalar("##value", ImGuiDataType_S32, value.Data()); break;
    case TweakType::Uint32: changed = ImGui::InputScalar("##value", ImGuiDataType_U32, value.Data()); break;
    case TweakType::String:
      // Text is handed over when Enter confirms it, as a typed command is.
      changed = ImGui::InputText("##value", &value.As<std::string>(), ImGuiInputTextFlags_EnterReturnsTrue);
      break;
  }
  // Write runs only on a frame in which the widget reported a change, which for strings means only
  // when Enter confirms the text.
  if (changed) item.Write();
}

}  // namespace Nimbic
