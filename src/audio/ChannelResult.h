#pragma once
// The answer of an operation on an effect channel index.
namespace Nimbic {

enum class ChannelResult {
  Done,
  // The index names no channel at all.
  NotAChannel,
  // The channel's sound has finished (or was stopped): the handle is no longer valid.
  InvalidHandle,
};

}  // namespace Nimbic
