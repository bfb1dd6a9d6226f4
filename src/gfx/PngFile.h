#pragma once
// PNG files of device images (RGBA, top row first): screenshots, and the pictures tests
// compare against.
#include <string>

#include "gfx/Device.h"

namespace Nimbic::gfx {

bool WritePng(const std::string& path, const Image& image, std::string& error);
bool ReadPng(const std::string& path, Image& image, std::string& error);

}  // namespace Nimbic::gfx
