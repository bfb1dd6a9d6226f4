// nimbic-convert: turns a model exported by a modelling tool (glTF 2.0, FBX, Collada, OBJ,
// DirectX .x and the other formats Assimp reads) into the engine's chunked model file.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SceneConverter.h"
#include "SceneImport.h"
#include "SceneListing.h"

namespace {

// Shown by --help and after any wrong use.
constexpr char kUsage[] =
    "usage: nimbic-convert [--textures DIR] [--textures-from DIR]... [--quiet] IN OUT.model\n"
    "       nimbic-convert --list IN\n"
    "\n"
    "Converts a model (glTF 2.0 .gltf/.glb, FBX, Collada .dae, OBJ, DirectX .x, ...) into the\n"
    "engine's model format: left-handed with clockwise front faces, subsets of at most 65,535\n"
    "vertices, skinned subsets of at most 50 bones each (any skeleton is split into such subsets),\n"
    "animations resampled to one track per bone, material colours and vertex colours kept,\n"
    "normals computed where the model has none. A uniform scale or\n"
    "mirror the whole skeleton sits under is taken out of the bones; an uneven one is refused.\n"
    "\n"
    "  --textures DIR       copy the textures the model references (and extract embedded ones) to\n"
    "                       DIR; materials always name textures by file name only. Only pictures\n"
    "                       (PNG, JPEG, TGA, BMP, DDS) inside the model's folder are copied\n"
    "  --textures-from DIR  also copy referenced pictures found in DIR (may be given again)\n"
    "  --list               print the clip, bone and material names of IN; convert nothing\n"
    "  --quiet              no progress messages, warnings or summary\n"
    "  --help               this text\n"
    "\n"
    "On success one line tells what was made (meshes, vertices, triangles, bones, clips with their\n"
    "lengths, textures written); a texture that was skipped is named with the reason. On failure\n"
    "one line names the input and the problem, the exit status is 1, and OUT is not written.\n";

// Inputs this large report each stage as it starts.
constexpr long long kLargeInput = 1 << 20;

// A file that cannot be stat'ed counts as 0 bytes. It then gets no progress messages, and the
// conversion itself reports the error.
long long FileSize(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

// The names a game refers to, straight from the source file.
int List(const std::string& input) {
  Assimp::Importer importer;
  std::string error;
  // Default options: no progress callback and no texture copying.
  const aiScene* scene = Nimbic::Convert::ImportScene(importer, input, Nimbic::Convert::ConvertOptions(), error);
  if (!scene) {
    // Assimp's messages may span lines, so line breaks become spaces to keep the error on one
    // line.
    for (char& c : error) c = (c == '\n' || c == '\r') ? ' ' : c;
    std::fprintf(stderr, "nimbic-convert: %s: %s\n", input.c_str(), error.c_str());
    return 1;
  }
  std::fputs(Nimbic::Convert::ListScene(*scene).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Nimbic::Convert::ConvertOptions options;
  std::vector<std::string> paths;
  bool quiet = false, list = false;
  for (int i = 1; i < argc; ++i) {
    // --help wins anywhere on the line, even after a bad argument.
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!std::strcmp(argv[i], "--quiet")) {
      quiet = true;
    } else if (!std::strcmp(argv[i], "--list")) {
      list = true;
    } else if (!std::strcmp(argv[i], "--textures-from") && i + 1 < argc) {
      options.textureSources.push_back(argv[++i]);
    } else if (!std::strcmp(argv[i], "--textures") && i + 1 < argc) {
      options.texturesDir = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      std::fprintf(stderr, "nimbic-convert: unknown option '%s'\n%s", argv[i], kUsage);
      return 1;
    } else {
      paths.push_back(argv[i]);
    }
  }
  // --list takes exactly one path; any other count prints the usage and fails.
  if (list && paths.size() == 1) return List(paths[0]);
  if (list || paths.size() != 2) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const std::string& input = paths[0];
  // Progress is shown only for inputs of a mebibyte or more. The lambda keeps a reference to
  // input, which outlives the conversion.
  if (!quiet && FileSize(input.c_str()) >= kLargeInput) {
    options.progress = [&input](const std::string& stage) {
      std::fprintf(stderr, "nimbic-convert: %s: %s\n", input.c_str(), stage.c_str());
    };
  }
  std::vector<std::string> warnings;
  std::string error;
  Nimbic::Convert::ConversionSummary summary;
  const bool converted = Nimbic::Convert::ConvertFile(input, paths[1], options, warnings, error, &summary);
  // Warnings are printed even when the conversion fails, before the error line.
  for (const std::string& warning : warnings) {
    if (!quiet) std::fprintf(stderr, "nimbic-convert: %s: warning: %s\n", input.c_str(), warning.c_str());
  }
  if (!converted) {
    // One line: Assimp's messages may carry their own line breaks.
    for (char& c : error) c = (c == '\n' || c == '\r') ? ' ' : c;
    std::fprintf(stderr, "nimbic-convert: %s: %s\n", input.c_str(), error.c_str());
    return 1;
  }
  // Only the success line goes to stdout; progress, warnings and errors go to stderr.
  if (!quiet) std::printf("nimbic-convert: wrote %s: %s\n", paths[1].c_str(), summary.Describe().c_str());
  return 0;
}
