// A fixture for batch runs with --create-files on the sample screen file, in
// a scratch directory, on the backend of a run without a terminal.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "generator/batch_run.h"
#include "platform/headless_backend.h"
#include "tests/generator/generator_test_support.h"
#include "tests/generator/golden_files.h"

namespace generator_test {

inline std::string SampleAnswers() {
  return ReadSourceFile(std::string(GENFORM_SOURCE_DIR) + "/examples/CLIENTS.toml");
}

struct CreateFilesTest : ::testing::Test {
  CreateFilesTest() {
    platform::Install(Headless);
    Dir.WriteFile("CLIENTS.ASC", ClientScreenFile());
  }

  int Batch(const std::string& Answers) {
    Dir.WriteFile("answers.toml", Answers);
    Out.str("");
    Err.str("");
    generator::RunSettings Settings;
    Settings.ProgramDate = {2009, 2, 13, 23, 31, 30};
    Settings.CreateFiles = true;
    return generator::RunBatch("answers.toml", Settings, Out, Err);
  }
  bool AllProgramsWritten(const std::string& Prefix) const {
    for (const std::string& Suffix : ProgramSuffixes())
      if (!Dir.Exists(Prefix + Suffix)) return false;
    return true;
  }

  testing_support::ScriptSession Session;
  testing_support::TempDir Dir;
  platform::HeadlessBackend Headless;
  std::ostringstream Out, Err;
};

}  // namespace generator_test
