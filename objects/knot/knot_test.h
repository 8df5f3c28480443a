// The knot module as the host sees it, for the module's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "object.h"
#include "plugapi.h"

class KnotModule : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // A new knot from the descriptor, freed by the fixture.
  SimpleObject* NewKnot();
  void TearDown() override;

  static std::unique_ptr<PluginModule> module;
  static PluginClassDescriptor* descriptor;

 private:
  std::vector<SimpleObject*> made_;
};

float FloatAt(SimpleObject* knot, int index, SceneTime t = 0);
int IntAt(SimpleObject* knot, int index, SceneTime t = 0);
