// The games-service stand-in: sign-in, and one saved game written to and read from a local file,
// each answer on a later frame with the chosen outcome.
#include <gtest/gtest.h>

#include "engine/services/games_service.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using namespace engine::services;

constexpr const char* kSave = "game_save_data";

// Collects the answers of one run. An empty optional means that no callback has come yet, which
// keeps silence apart from a refusal. The metadata in game comes from Open and is what Commit and
// Read pass on, so Open has to succeed before them.
struct Flow {
  std::optional<bool> signed_in;
  std::optional<SavedGameStatus> open, commit, read;
  SavedGameMetadata game;
  std::optional<std::vector<std::uint8_t>> data;
};

// The callback writes into flow by reference, so flow must live through the frames stepped here.
// The check before the step shows that nothing is answered inside the call.
void SignIn(Harness& h, Flow& flow) {
  games().Initialize(true);
  games().Authenticate([&](bool ok) { flow.signed_in = ok; });
  EXPECT_FALSE(flow.signed_in.has_value());
  h.StepSeconds(0.5);
}

void Open(Harness& h, Flow& flow) {
  games().OpenWithAutomaticConflictResolution(kSave, DataSource::ReadCacheOrNetwork,
                                              ConflictResolution::UseLongestPlaytime,
                                              [&](SavedGameStatus s, const SavedGameMetadata& m) {
                                                flow.open = s;
                                                flow.game = m;
                                              });
  // Holds for a Flow that has not been opened yet; a second Open on the same one would fail here.
  EXPECT_FALSE(flow.open.has_value());
  h.StepSeconds(0.5);
}

void Commit(Harness& h, Flow& flow, std::string_view text) {
  // Ignores the metadata that comes back, so flow.game stays the one from Open for later calls.
  games().CommitUpdate(flow.game, SavedGameUpdate{}, std::vector<std::uint8_t>(text.begin(), text.end()),
                       [&](SavedGameStatus s, const SavedGameMetadata&) { flow.commit = s; });
  h.StepSeconds(0.5);
}

void Read(Harness& h, Flow& flow) {
  games().ReadBinaryData(flow.game, [&](SavedGameStatus s, const std::optional<std::vector<std::uint8_t>>& d) {
    flow.read = s;
    // Replaces the result of an earlier Read, and empties it when there is no data.
    flow.data = d;
  });
  h.StepSeconds(0.5);
}

TEST(ServicesGamesTest, SavedGameRoundTripsThroughALocalFile) {
  Harness h;
  Flow flow;
  SignIn(h, flow);
  // Comparing the optional with true also fails when no answer came.
  ASSERT_EQ(flow.signed_in, true);
  EXPECT_TRUE(games().IsAuthenticated());
  Open(h, flow);
  ASSERT_EQ(flow.open, SavedGameStatus::Success);
  Read(h, flow);
  // A saved game that was never written reads as success without data, not as an error.
  EXPECT_EQ(flow.read, SavedGameStatus::Success);
  EXPECT_FALSE(flow.data.has_value()) << "nothing saved yet";

  Commit(h, flow, R"({"DBnick":"초밥"})");
  EXPECT_EQ(flow.commit, SavedGameStatus::Success);
  ASSERT_TRUE(games().SavedGamePath(kSave));
  EXPECT_TRUE(std::filesystem::exists(*games().SavedGamePath(kSave)));
  Read(h, flow);
  ASSERT_TRUE(flow.data.has_value());
  // Compared as bytes, so the Korean text must come back unchanged.
  EXPECT_EQ(std::string(flow.data->begin(), flow.data->end()), R"({"DBnick":"초밥"})");
}

TEST(ServicesGamesTest, OutcomesAndStatusNames) {
  struct Case {
    const char* setting;
    bool signed_in;
    std::optional<SavedGameStatus> open, commit, read;
    bool data;
  };
  // The first two rows leave commit and read empty because the loop stops after a failed open and
  // does not compare them.
  const std::vector<Case> cases = {
      {"cancelled", false, SavedGameStatus::AuthenticationError, std::nullopt, std::nullopt, false},
      {"failed", true, SavedGameStatus::InternalError, std::nullopt, std::nullopt, false},
      {"commit_failed", true, SavedGameStatus::Success, SavedGameStatus::InternalError, SavedGameStatus::Success,
       false},
      {"read_failed", true, SavedGameStatus::Success, SavedGameStatus::Success, SavedGameStatus::InternalError,
       false},
      {"no_data", true, SavedGameStatus::Success, SavedGameStatus::Success, SavedGameStatus::Success, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    Harness h;
    h.settings().Set("games_outcome", c.setting);
    Flow flow;
    SignIn(h, flow);
    EXPECT_EQ(flow.signed_in, c.signed_in);
    Open(h, flow);
    EXPECT_EQ(flow.open, c.open);
    // A failed open gives no usable metadata to commit to or read from.
    if (flow.open != SavedGameStatus::Success) continue;
    Commit(h, flow, "x");
    EXPECT_EQ(flow.commit, c.commit);
    Read(h, flow);
    EXPECT_EQ(flow.read, c.read);
    // Data comes back in none of these rows, for different reasons: after "commit_failed" nothing
    // was stored, while under "no_data" the commit succeeds and the read still finds nothing.
    EXPECT_EQ(flow.data.has_value(), c.data);
  }
  EXPECT_STREQ(ToString(SavedGameStatus::InternalError), "InternalError");
}

TEST(ServicesGamesTest, NameThatIsNotAPlainFileNameIsBadInput) {
  Harness h;
  Flow flow;
  // Signed in first, because without that the open would end in AuthenticationError, as in the
  // "cancelled" case above, and not reach the name.
  SignIn(h, flow);
  games().OpenWithAutomaticConflictResolution("../escape", DataSource::ReadCacheOrNetwork,
                                              ConflictResolution::UseLongestPlaytime,
                                              [&](SavedGameStatus s, const SavedGameMetadata&) { flow.open = s; });
  h.StepSeconds(0.5);
  // The name would climb out of the folder. It is refused through the callback, while a path
  // lookup for a name with a slash simply returns nothing.
  EXPECT_EQ(flow.open, SavedGameStatus::BadInputError);
  EXPECT_FALSE(games().SavedGamePath("a/b").has_value());
}

}  // namespace
