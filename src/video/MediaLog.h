#pragma once
// FFmpeg writes its own messages (a damaged packet, a missing index) to stderr. Once routed, its
// warnings and errors are gathered into whole lines, each beginning with the name of the part
// of FFmpeg that spoke ("mov,mp4,m4a,3gp,3g2,mj2: moov atom not found\n"), and handed to a
// sink, so that a game's output is only what its engine logs; FFmpeg's other messages are dropped.
namespace Nimbic {

using MediaLogSink = void (*)(const char* line);

// A null sink quiets FFmpeg altogether.
void RouteMediaLog(MediaLogSink sink);

}  // namespace Nimbic
