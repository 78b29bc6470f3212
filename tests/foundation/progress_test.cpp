/*
 * Checks what progress reporting passes on to the frame and what it answers, with a recording host
 * in the frame's place. The host is reached through one global pointer, so the fixture installs it
 * before each test and clears it afterwards. Calls are recorded in the host's vectors; without a
 * window or a host nothing may be recorded and the answer is 0.
 */
#include "foundation/progress.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace test_file_foundation_progress_test {

namespace {

// Records what progress reporting asks of the frame.
class RecordingHost : public ProgressHost {
public:
    bool open = true;
    std::vector<int> percents;
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> steps;
    // A non-zero answer, so that a result passed on can be told from the 0 of the text and
    // no-window paths.
    LRESULT result = 7;

    bool HasProgressWindow() const override { return open; }
    LRESULT SendProgressPercent(int percent) override {
        percents.push_back(percent);
        return result;
    }
    void DrawProgressText(const char* text) override { texts.emplace_back(text); }
    void StepStatusProgress(int done, int total) override { steps.emplace_back(done, total); }
    int StepStatusProgressText(int step, const char* text) override {
        texts.emplace_back(text);
        return step / 10;
    }
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgressHost(&host); }
    // The host dies with the fixture, so the global must not keep its address.
    void TearDown() override { SetProgressHost(nullptr); }
    RecordingHost host;
};

TEST_F(ProgressTest, RatioIsTruncatedPercentage) {
    // A total of 0 or -2 counts as finished, 100. INT_MAX times 100 does not fit an int; the
    // expected answer stops at INT_MAX.
    struct Case {
        int done, total, percent;
    } cases[] = {{1, 3, 33}, {5, 0, 100}, {5, -2, 100}, {2, 3, 66}, {3, 3, 100}, {0, 9, 0}, {INT_MAX, 1, INT_MAX}};
    for (const auto& c : cases) {
        host.percents.clear();
        EXPECT_EQ(ShowProgressRatio(c.done, c.total), 7);
        ASSERT_EQ(host.percents.size(), 1u);
        EXPECT_EQ(host.percents[0], c.percent) << c.done << "/" << c.total;
    }
}

TEST_F(ProgressTest, TextIsDrawnAndAnswersZero) {
    EXPECT_EQ(ShowProgress(40), 7);
    EXPECT_TRUE(host.texts.empty());
    EXPECT_EQ(ShowProgress(50, "保存"), 0);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0], "保存");
    // The call with text still sends its percentage, although it answers 0.
    EXPECT_EQ(host.percents, (std::vector<int>{40, 50}));
}

TEST_F(ProgressTest, NothingWithoutTheProgressWindow) {
    host.open = false;
    EXPECT_EQ(ShowProgress(10, "x"), 0);
    EXPECT_EQ(ShowProgressRatio(1, 2), 0);
    EXPECT_TRUE(host.percents.empty());
    SetProgressHost(nullptr);
    EXPECT_EQ(ShowProgress(10), 0);
    StepFrameProgress(1, 2);
    EXPECT_EQ(StepFrameProgressText(25, "t"), 0);
    EXPECT_TRUE(host.steps.empty());
}

TEST_F(ProgressTest, FrameProgressIsHandedOn) {
    StepFrameProgress(20, 30);
    EXPECT_EQ(host.steps, (std::vector<std::pair<int, int>>{{20, 30}}));
    // The host computes 25 / 10 = 2, which must come back unchanged.
    EXPECT_EQ(StepFrameProgressText(25, "步骤"), 2);
    g_nProgressStepCount = 5;
    SetProgressStepLimit(40);
    EXPECT_EQ(g_nProgressStepLimit, 40);
    EXPECT_EQ(g_nProgressStepCount, 0);
}

}  // namespace

}  // namespace test_file_foundation_progress_test
