// The host base class of the test modules' instances, shared by the modules
// and the tests that drive them as the host would.
#pragma once

class TestInstance {
 public:
  virtual ~TestInstance() = default;
  virtual void DeleteThis() { delete this; }
};
