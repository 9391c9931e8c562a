// The kitchen operations that the in-stage popups hand back to by method name on the kitchen's object
// (the resume of a pause, the continue boost and the test hook), each logged when nothing answers it.
#pragma once

class SpriteManager;

namespace kitchen_calls {

// Enables the kitchen and restores its buttons and sound ("Resume").
void Resume(SpriteManager& kitchen);
// The continue after a game over ("SetExtraGuestBoost"): with true, on with the second serving character.
void SetExtraGuestBoost(SpriteManager& kitchen, bool bContinue);
// The kitchen's empty test hook ("TestGameOver").
void TestGameOver(SpriteManager& kitchen);

}  // namespace kitchen_calls
