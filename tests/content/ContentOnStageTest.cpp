// The package running in the app on the headless driver: the entries as the runtime builds them
// from the letter pages, and a picture file's scene stepping in the ticks of the app.
#include "CharacterData.h"
#include "app/HeadlessDriver.h"
#include "index/CharacterEntry.h"

#include <gtest/gtest.h>

namespace brisalm::content {
namespace {

using test::characterRows;

constexpr int introTicks = 93; // the intro's end moves the root to the main screen

struct OnStage : ::testing::Test {
    app::HeadlessDriver driver{{BRISALM_PACKAGE_DIR, ""}};
    void SetUp() override {
        ASSERT_TRUE(driver.start()) << driver.error();
        driver.tick(introTicks);
        ASSERT_EQ(driver.root()->currentFrame(), 2);
    }
    std::shared_ptr<Clip> clip(const std::string& name) {
        return std::dynamic_pointer_cast<Clip>(driver.find(name));
    }
};

// Each entry's code walks up three parents to reach the root: the tree the runtime builds from the
// file must put the root exactly there.
TEST_F(OnStage, EveryEntryFindsTheRootAsItsThirdAncestorAndItsFirstEntryOpensItsPage) {
    for (const shell::Letter& letter : shell::letterTable) {
        driver.root()->gotoAndStop(std::string(letter.label));
        const auto rows = test::rowsOfLetter(std::string(letter.label));
        for (const auto* row : rows) {
            const auto button = driver.find("cb" + std::to_string(row->number));
            ASSERT_NE(button, nullptr) << row->number;
            const auto entry = std::dynamic_pointer_cast<index::CharacterEntry>(button->parent());
            ASSERT_NE(entry, nullptr) << row->number;
            EXPECT_EQ(entry->number(), row->number);
            EXPECT_EQ(entry->parent()->parent()->parent(), driver.root()) << row->number;
        }
        ASSERT_TRUE(driver.tapNamed("cb" + std::to_string(rows.front()->number)));
        EXPECT_EQ(driver.root()->currentFrame(), 35 + rows.front()->number) << letter.label;
    }
}

TEST_F(OnStage, AnEntrysSignButtonMovesThePopupOnAnyLetterPage) {
    driver.root()->gotoAndStop("meem");
    const int n = test::rowsOfLetter("meem").front()->number;
    ASSERT_TRUE(driver.tapNamed("cv" + std::to_string(n)));
    EXPECT_EQ(clip("characterSign")->currentFrame(), n + 1);
    EXPECT_EQ(driver.root()->currentLabel(), "meem");
}

// Rests on frame 1 for four seconds, steps to 2, four seconds later to 3, and a third of a
// second later back to 1, again and again.
TEST_F(OnStage, APicturesSceneStepsThroughItsPosesAndStartsOver) {
    driver.root()->gotoAndStop("cb1");
    std::shared_ptr<Clip> scene;
    for (int tick = 0; tick < 5 && !scene; ++tick) {
        driver.tick();
        scene = clip("scene");
    }
    ASSERT_NE(scene, nullptr) << "the picture file arrives in a tick or two";
    std::vector<std::pair<int, int>> steps; // (ticks since the last step, frame stepped to)
    int since = 0;
    int frame = scene->currentFrame();
    ASSERT_EQ(frame, 1);
    while (steps.size() < 6 && since < 300) {
        driver.tick();
        ++since;
        if (scene->currentFrame() != frame) {
            frame = scene->currentFrame();
            steps.emplace_back(since, frame);
            since = 0;
        }
        EXPECT_FALSE(scene->playing());
    }
    ASSERT_EQ(steps.size(), 6u);
    // The first wait counts from the scene's arrival, the others are whole.
    EXPECT_EQ(steps[0].second, 2);
    EXPECT_LE(steps[0].first, 119);
    const std::vector<std::pair<int, int>> cycle{{120, 3}, {9, 1}, {119, 2}, {120, 3}, {9, 1}};
    EXPECT_EQ(std::vector(steps.begin() + 1, steps.end()), cycle);
}

} // namespace
} // namespace brisalm::content
