// A test fixture for running host3d on files a test writes: a scratch
// folder made for each test and removed after it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host3drun.h"
#include "testtools.h"

class Host3dFolder : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = NewScratchFolder(); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ + "/" + name) << text; }
  std::string Read(const std::string& name) {
    std::stringstream text;
    text << std::ifstream(folder_ + "/" + name).rdbuf();
    return text.str();
  }
  // host3d with these arguments, run in the folder.
  HostRun Host3d(const std::vector<std::string>& args) { return RunHost3d(folder_, args); }

  std::string folder_;
};
