// The cutter driver that leaves jobs as files: the job record's bytes, the
// numbering of the jobs, and a folder it cannot write to.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plot/cutterdriver.h"

namespace test_file_plot_cutterdriver_test {

using Bytes = std::vector<BYTE>;

// Gives an empty result for a file that cannot be opened, so a missing file shows up as a mismatch
// with the expected bytes.
Bytes ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CutterFileDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("stitchora_cutter_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, since files already
        // in the folder shift the job numbers.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The job points into the bytes member instead of owning its plot, so it is valid only until
    // the next call of Job. Send each job before making another.
    CutterJob Job(const std::string& plot) {
        bytes.assign(plot.begin(), plot.end());
        CutterJob job;
        job.plot = bytes.data();
        job.plotLength = static_cast<int>(bytes.size());
        job.compensation = -0.5f;
        job.outPointMethod = 1;
        job.port = 8;
        job.params.precision = 254;
        job.params.lightness = job.params.lightness2 = 37;
        job.params.mode = 0;
        job.params.sweepCode = 33;
        job.params.sweepSpeed = 12;
        job.params.outlineSpeed = 80;
        return job;
    }
    std::filesystem::path dir;
    Bytes bytes;
};

TEST_F(CutterFileDriverTest, TheJobFileHoldsTheRecordThenPortCompensationMethodAndLength) {
    CutterFileDriver driver(dir.c_str());
    ASSERT_TRUE(driver.Send(Job("IN;PU0 0;PD100 0;")));
    // Numbers are stored with the low byte first: precision 254 is FE 00 00 00. The six bytes
    // after it are 37, mode 0, 33, 12, 80 and 37 in hexadecimal. With the four fields after the
    // record the file has 36 bytes.
    const Bytes expected = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0x00, 0x00, 0x00,
                            0x25, 0x00, 0x21, 0x0C, 0x50, 0x25, 0x00, 0x00,  // the 20-byte record
                            0x08, 0x00, 0x00, 0x00,                          // port 8
                            0x00, 0x00, 0x00, 0xBF,                          // -0.5f
                            0x01, 0x00, 0x00, 0x00,                          // method, three zeros
                            0x11, 0x00, 0x00, 0x00};                         // 17 plot bytes
    EXPECT_EQ(ReadAll(dir / "job-1.job"), expected);
    // The plot itself goes into a second file under the same number.
    const Bytes plot = ReadAll(dir / "job-1.plt");
    EXPECT_EQ(std::string(plot.begin(), plot.end()), "IN;PU0 0;PD100 0;");
}

TEST_F(CutterFileDriverTest, JobsTakeTheFirstFreeNumber) {
    // A plot file alone is enough to take number 1, so the two jobs become 2 and 3.
    std::ofstream(dir / "job-1.plt") << "earlier";
    CutterFileDriver driver(dir.c_str());
    ASSERT_TRUE(driver.Send(Job("PU;")));
    ASSERT_TRUE(driver.Send(Job("PD;")));
    EXPECT_EQ(driver.LastJobPath(), CString((dir / "job-3.job").c_str()));
    const Bytes kept = ReadAll(dir / "job-1.plt");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "earlier") << "an earlier job is not overwritten";
    EXPECT_FALSE(std::filesystem::exists(dir / "job-1.job"));
}

TEST_F(CutterFileDriverTest, AFolderItCannotWriteTakesNoJob) {
    // The parent folder exists but this one does not, and the driver must fail instead of making
    // it.
    CutterFileDriver driver((dir / "missing").c_str());
    EXPECT_FALSE(driver.Send(Job("PU;")));
    // A failed job leaves no path behind.
    EXPECT_TRUE(driver.LastJobPath().IsEmpty());
}

}  // namespace test_file_plot_cutterdriver_test
