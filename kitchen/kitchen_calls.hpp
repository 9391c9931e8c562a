// The kitchen operations that the in-stage popups hand back to, reached by method name on the kitchen's
// object, so that a popup never depends on how the kitchen builds its end of the stage.
#pragma once

class SpriteManager;

namespace kitchen_calls {

// Enables the kitchen and restores its buttons and sound ("Resume").
void Resume(SpriteManager& kitchen);
// Reports the run and ends it on the ranking result screen ("StartRankingResult").
void StartRankingResult(SpriteManager& kitchen);
// Reports the stage and ends it on the stage result screen ("StartMissionSuccess").
void StartMissionSuccess(SpriteManager& kitchen);
// The kitchen's empty test hook ("TestGameOver").
void TestGameOver(SpriteManager& kitchen);

}  // namespace kitchen_calls
