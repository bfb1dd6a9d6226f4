#pragma once
// One process-wide counter numbers targets, obstacles and navigation agents; the first
// number handed out is 1.
namespace Nimbic {

int NextAIComponentId();

}  // namespace Nimbic
