/*
 * Turns the navigation mesh text into quads. NextNumber reads one white-space separated token at a
 * time. ParseNavMesh collects tokens in groups of eight and screens each group for non-finite
 * numbers, overflow, winding and convexity. Each kind of rejection is counted and logged once
 * after the loop. ReadNavMeshFile only loads the file's bytes into a string for ParseNavMesh.
 */
#include "ai/NavMeshFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "ai/NavGeometry.h"
#include "engine/FilePath.h"
#include "engine/Log.h"

namespace Nimbic {

namespace {

enum class Token { Number, NonFinite, Text, End };

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next white-space separated token as a float (C locale, as a stream would read it).
Token NextNumber(std::string_view text, std::size_t& at, float& value) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  // End is reported only after trailing white space is skipped.
  if (at == text.size()) return Token::End;
  std::size_t end = at;
  while (end < text.size() && !IsSpace(text[end])) ++end;
  std::string_view token = text.substr(at, end - at);
  at = end;
  // from_chars does not take a leading '+', so one is stripped; "+-1" keeps its '+' and a lone "+"
  // is not stripped, so both fail as text.
  if (token.size() > 1 && token[0] == '+' && token[1] != '-') token.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // Any unread tail, as in "1.5x", makes the whole token text, which ends the reading.
  if (ptr != token.data() + token.size()) return Token::Text;
  if (ec == std::errc::result_out_of_range) {
    // Tiny numbers read as zero or a denormal; large ones do not fit a float.
    double wide = 0.0;
    std::from_chars(token.data(), token.data() + token.size(), wide);
    // Example: "1e-50" comes back as a float Number, while "1e50" fits a double but not a float
    // and is NonFinite.
    if (!(std::fabs(wide) < 1.0)) return Token::NonFinite;
    value = static_cast<float>(wide);
    return Token::Number;
  }
  if (ec != std::errc()) return Token::Text;
  // from_chars also accepts "inf" and "nan", which land here as NonFinite.
  return std::isfinite(value) ? Token::Number : Token::NonFinite;
}

// The y part of (b - a) x (c - b) with the x-z plane's order; its sign says which way the path a,
// b, c bends.
float Turn(const Vector3& a, const Vector3& b, const Vector3& c) {
  return (b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x);
}

// Twice the signed area in the x-z plane; negative in the mesh's winding.
double SignedArea(const NavQuad& q) {
  // Shoelace sum in double; the unit square in the mesh's corner order adds -2 four times, giving
  // -8.
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    const Vector3& a = q.c[i];
    const Vector3& b = q.c[(i + 1) % 4];
    sum += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
  }
  return sum;
}

// Every turn bends the same way as the winding (or goes straight on).
bool IsConvex(const NavQuad& q) {
  for (int i = 0; i < 4; ++i) {
    const float turn = Turn(q.c[i], q.c[(i + 1) % 4], q.c[(i + 2) % 4]);
    // A positive turn bends against the winding; zero, three corners in a line, is allowed.
    if (!std::isfinite(turn) || turn > 0.0f) return false;
  }
  return true;
}

}  // namespace

NavMeshFileContents ParseNavMesh(std::string_view text, std::size_t maxQuads) {
  NavMeshFileContents contents;
  std::size_t at = 0;
  // numbers holds the current group; groupFinite remembers whether any of its eight tokens was
  // non-finite, because a bad group is still read in full before being counted.
  float numbers[8];
  bool groupFinite = true;
  int count = 0;
  for (;;) {
    float value = 0.0f;
    const Token token = NextNumber(text, at, value);
    if (token == Token::End) break;
    // A text token ends the reading, and any unfinished group before it is thrown away.
    if (token == Token::Text) {
      contents.stoppedAtText = true;
      break;
    }
    if (token == Token::NonFinite) groupFinite = false;
    numbers[count++] = value;
    // A partial group left when the text ends is dropped without being counted.
    if (count < 8) continue;
    count = 0;
    if (!groupFinite) {
      groupFinite = true;
      ++contents.nonFiniteQuads;
      continue;
    }
    // The cap is checked only when a further good group arrives, so capped means at least one
    // valid quad was actually turned away.
    if (contents.quads.size() == maxQuads) {
      contents.capped = true;
      break;
    }
    NavQuad quad;
    // Each pair of numbers is (x, z); every corner's height is MeshHeight.
    for (int i = 0; i < 4; ++i) quad.c[i] = {numbers[2 * i], MeshHeight, numbers[2 * i + 1]};
    // Corners near the float limit would make centres and lengths overflow.
    const Vector3 centre = QuadCentre(quad);
    if (!std::isfinite(centre.x) || !std::isfinite(centre.z) || !std::isfinite(Vec3Length(quad.c[0] - quad.c[2]))) {
      ++contents.nonFiniteQuads;
      continue;
    }
    const double area = SignedArea(quad);
    // A positive area is the opposite winding; swapping corners 1 and 3 reverses the order and
    // keeps corner 0. The quad counts as reversed even if it is dropped next.
    if (area > 0.0) {
      std::swap(quad.c[1], quad.c[3]);
      ++contents.reversedQuads;
    }
    // The area from before the swap still applies, because reversing the order only flips its
    // sign.
    if (area == 0.0 || !std::isfinite(area) || !IsConvex(quad)) {
      ++contents.droppedQuads;
      continue;
    }
    contents.quads.push_back(quad);
  }
  if (contents.stoppedAtText) {
    Log(LogOnce, "Navigation mesh: reading stopped at a token that is not a number; %zu quads kept.\n",
        contents.quads.size());
  }
  if (contents.nonFiniteQuads) {
    Log(LogOnce, "Navigation mesh: %zu quads with an infinite, undefined or out-of-range number were left out.\n",
        contents.nonFiniteQuads);
  }
  if (contents.reversedQuads) {
    Log(LogOnce, "Navigation mesh: %zu quads were given in the opposite winding and were turned around.\n",
        contents.reversedQuads);
  }
  if (contents.droppedQuads) {
    Log(LogOnce, "Navigation mesh: %zu non-convex or degenerate quads were left out.\n", contents.droppedQuads);
  }
  if (contents.capped) {
    Log(LogOnce, "Navigation mesh: only the first %zu quads are used.\n", maxQuads);
  }
  return contents;
}

bool ReadNavMeshFile(const std::string& path, std::string& text) {
  // The path goes through ResolvePathCaseInsensitive before opening; binary mode keeps the bytes
  // unchanged.
  std::ifstream file(ResolvePathCaseInsensitive(path), std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  text = bytes.str();
  return true;
}

}  // namespace Nimbic
