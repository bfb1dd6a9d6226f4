#pragma once
// One debug bar: its properties and its lines in the order they were added. Lines are found by
// name; values are read from their bindings only when the bar is drawn after a refresh.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/TweakItem.h"

namespace Nimbic {

struct TweakBarProperties {
  std::string label;
  bool hasLabel = false;
  int x = 16, y = 16;
  int width = 200, height = 320;
  uint8_t red = 17, green = 109, blue = 143;
  int alpha = 200;
  int valuesWidth = 0;  // 0: values share the width with the labels
  bool visible = true;
  bool movable = true;
  bool resizable = true;
  bool iconifiable = true;
  bool fontResizable = true;
  bool alwaysTop = false;
};

class TweakBar {
 public:
  explicit TweakBar(std::string name) : mName(std::move(name)) {}

  const std::string& GetName() const { return mName; }
  const std::string& ShownLabel() const { return mProperties.hasLabel ? mProperties.label : mName; }
  const TweakBarProperties& Properties() const { return mProperties; }
  // Applies one assignment; false for an unknown property or a value it cannot take.
  bool SetProperty(const std::string& key, const std::string& value);
  void Move(int x, int y);
  void Resize(int width, int height);
  // Counts every change of position or size made by the program, so that a drawing that lets
  // the user drag the bar knows when to take the program's placement again.
  uint32_t PlacementSerial() const { return mPlacementSerial; }

  // False (nothing added) when a line of that name exists.
  bool Add(TweakItem item);
  bool Remove(const std::string& name);
  void RemoveAll() { mItems.clear(); }
  TweakItem* Find(const std::string& name);
  std::vector<TweakItem>& Items() { return mItems; }
  const std::vector<TweakItem>& Items() const { return mItems; }

  // The bound values may have changed: read them before the bar is next shown.
  void Refresh() { mStale = true; }
  void ReadValuesIfStale();

 private:
  std::string mName;
  TweakBarProperties mProperties;
  std::vector<TweakItem> mItems;
  uint32_t mPlacementSerial = 0;
  bool mStale = true;
};

}  // namespace Nimbic
