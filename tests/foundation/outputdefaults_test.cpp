/*
 * Fills an OutputParams once from a given document record and once, with no document, from
 * built-in defaults overlaid by a temporary profile file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/outputdefaults.h"
#include "foundation/profileaccess.h"
#include "machine/outputparams.h"
#include "platform/base/profile.h"

namespace test_file_foundation_outputdefaults_test {

namespace fs = std::filesystem;

namespace {

TEST(GetDefaultOutputParams, CopiesTheActiveDocumentsRecord) {
    CProfileAccess app;
    OutputParams doc;
    doc.embroidery.MaxStep = 7.0;
    // A nested pattern list shows that the copy goes beyond plain numbers.
    doc.schiffli.npList.patterns.emplace_back();
    OutputParams out;
    GetDefaultOutputParams(app, out, &doc);
    EXPECT_DOUBLE_EQ(out.embroidery.MaxStep, 7.0);
    EXPECT_EQ(out.schiffli.npList.GetCount(), 1);
}

TEST(GetDefaultOutputParams, WithoutDocumentDefaultsThenProfile) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("stitchora_outdef_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "Stitchora.ini").string();
    SetProfilePath(path.c_str());
    ASSERT_TRUE(WritePrivateProfileString("OTPD_EMBROIDERY", "nType", "2200", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("OTPD_EMBROIDERY", "JumpStep", "5.000000", path.c_str()));
    CProfileAccess app;
    OutputParams out;
    out.embroidery.MaxStep = 1.0;  // not in the profile: back to the default
    out.embroidery.JumpStep = 1.0;
    GetDefaultOutputParams(app, out, nullptr);
    // Both fields held 1.0 before the call: MaxStep, absent from the file, falls to the default
    // 12.1, while JumpStep takes the file's 5.
    EXPECT_DOUBLE_EQ(out.embroidery.MaxStep, 12.1);
    EXPECT_DOUBLE_EQ(out.embroidery.JumpStep, 5.0);
    SetProfilePath("");
    fs::remove_all(dir);
}

}  // namespace

}  // namespace test_file_foundation_outputdefaults_test
